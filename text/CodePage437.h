#pragma once
// The PC character set (code page 437) in Unicode terms: what each of the 256 cell
// codes looks like on a Unicode terminal or a printed page, an ASCII stand-in for
// terminals without Unicode, and the way back from a typed Unicode character to its
// code. Header-only, so that every platform (the terminal, the page renderer, a
// console of cells) shares the one table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace zr {

namespace cp437 {

// Codes 0 to 31, then 127 to 255; 32 to 126 are ASCII.
inline constexpr std::array<char16_t, 32> kLow = {
    u' ',     u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

inline constexpr std::array<char16_t, 129> kHigh = {
    u'\u2302',
    // 128
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    // 144
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    // 160
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    // 176
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    // 192
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    // 208
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    // 224
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    // 240
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

// ASCII look-alikes, same split: codes 0 to 31, then 127 to 255.
inline constexpr char kLowAscii[] = " oo*****#o#*****><|!PS-|^v><L-^v";
inline constexpr char kHighAscii[] =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><||/=o..vn2# ";

static_assert(sizeof(kLowAscii) - 1 == kLow.size(), "one stand-in per low code");
static_assert(sizeof(kHighAscii) - 1 == kHigh.size(), "one stand-in per high code");

// Non-ASCII code points sorted, each with its code, for the way back.
inline constexpr auto kReverse = [] {
    std::array<std::pair<char32_t, std::uint8_t>, 31 + 129> entries{};
    std::size_t n = 0;
    for (int code = 1; code < 32; ++code)
        entries[n++] = {kLow[static_cast<std::size_t>(code)], static_cast<std::uint8_t>(code)};
    for (int code = 127; code < 256; ++code)
        entries[n++] = {kHigh[static_cast<std::size_t>(code - 127)], static_cast<std::uint8_t>(code)};
    std::sort(entries.begin(), entries.end());
    return entries;
}();

}  // namespace cp437

// The Unicode code point that shows the cell code. Code 0 is a blank cell (U+0020);
// codes 1 to 31 and 127 are the PC's graphic characters, not control characters.
inline char32_t codePage437ToUnicode(std::uint8_t code) {
    if (code < 32) return cp437::kLow[code];
    if (code < 127) return code;
    return cp437::kHigh[static_cast<std::size_t>(code - 127)];
}

// A printable ASCII character that stands in for the cell code on a terminal
// without Unicode: the code itself for 32..126, a look-alike otherwise.
inline char codePage437ToAscii(std::uint8_t code) {
    if (code < 32) return cp437::kLowAscii[code];
    if (code < 127) return static_cast<char>(code);
    return cp437::kHighAscii[code - 127];
}

// The code (1 to 255) whose character is the code point, if there is one.
inline std::optional<std::uint8_t> unicodeToCodePage437(char32_t codePoint) {
    if (codePoint >= 32 && codePoint < 127) return static_cast<std::uint8_t>(codePoint);
    const auto& entries = cp437::kReverse;
    const auto it = std::lower_bound(entries.begin(), entries.end(), std::pair<char32_t, std::uint8_t>{codePoint, 0});
    if (it == entries.end() || it->first != codePoint) return std::nullopt;
    return it->second;
}

}  // namespace zr
