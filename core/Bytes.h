#pragma once
// Byte strings: every text of the utility is a string of bytes 0..255 with no
// terminator. std::string holds them; byteAt() reads one as a number.
#include <cstdint>
#include <string>

namespace zr {

using Bytes = std::string;

inline std::uint8_t byteAt(const Bytes& text, std::size_t index) {
    return static_cast<std::uint8_t>(text[index]);
}

inline Bytes oneByte(int value) { return Bytes(1, static_cast<char>(value)); }

}  // namespace zr
