#pragma once
// The grammar of HP PCL's escape sequences: ESC and one byte, or ESC, a
// parameterised character (! to /), an optional group letter (` to ~), then one or
// more values, each closed by a parameter letter: upper case (@ to ^) ends the
// sequence, lower case (` to ~) lets another value of the same group follow, as in
// ESC &l1o66P. A value is an optional sign, then digits with an optional point.
// Some parameter letters are followed by as many bytes of data as their value says.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zr::pcl {

// The largest magnitude a value has; longer numbers are cut to it.
inline constexpr double kMostValue = 32767;

constexpr bool isParameterised(std::uint8_t c) { return c >= 0x21 && c <= 0x2f; }
constexpr bool isGroupLetter(std::uint8_t c) { return c >= 0x60 && c <= 0x7e; }
constexpr bool isFinalLetter(std::uint8_t c) { return c >= 0x40 && c <= 0x5e; }
constexpr bool isContinuingLetter(std::uint8_t c) { return c >= 0x60 && c <= 0x7e; }
// The parameter letter a lower-case one stands for: the letters name commands in
// upper case ("ESC &l#O").
constexpr char upperLetter(std::uint8_t c) { return static_cast<char>(isContinuingLetter(c) ? c - 0x20 : c); }

struct Value {
    double number = 0;
    bool relative = false;  // written with a sign: a move from where the cursor is
    std::size_t end = 0;    // the byte after the value's last character
};

// The value that starts at `at` (none at all reads as 0).
Value readValue(std::string_view job, std::size_t at);

// What follows a value's parameter letter (upper case): nothing, data bytes that
// are no text (raster rows, downloaded fonts and patterns, configuration: every
// ...W but ESC &p#W), or bytes printed as characters, control codes too
// (transparent print data, ESC &p#X).
enum class Data { None, Skipped, Printed };
Data dataAfter(char kind, char group, char letter);

}  // namespace zr::pcl
