#pragma once
// The PC character set (code page 437) in Unicode terms: what each of the 256 cell
// codes looks like on a Unicode terminal, an ASCII stand-in for terminals without
// Unicode, and the way back from a typed Unicode character to its code.
#include <cstdint>
#include <optional>

namespace zr {

// The Unicode code point that shows the cell code. Code 0 is a blank cell (U+0020);
// codes 1 to 31 and 127 are the PC's graphic characters, not control characters.
char32_t codePage437ToUnicode(std::uint8_t code);

// A printable ASCII character that stands in for the cell code on a terminal
// without Unicode: the code itself for 32..126, a look-alike otherwise.
char codePage437ToAscii(std::uint8_t code);

// The code (1 to 255) whose character is the code point, if there is one.
std::optional<std::uint8_t> unicodeToCodePage437(char32_t codePoint);

}  // namespace zr
