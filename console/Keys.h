#pragma once
// The keys the utility tells apart, what they mean to a prompt or a field, and the
// one upper-case rule of the keyboard: a byte above 96 is lowered by 32 (a to z
// become A to Z, and every other byte from 97 to 255 moves down alike).
#include <cstdint>

#include "host/Key.h"
#include "core/Bytes.h"

namespace zr::keys {

inline constexpr std::uint8_t kCtrlBreak = 3;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kCtrlLeftScan = 115;

// An ordinary key with that character code.
inline constexpr Key character(std::uint8_t code) { return Key{code, 0}; }

// An extended key has the character code 0 and a scan code. (A byte 0 with no scan
// code, which only a bound function-key text can give, is an ordinary key.)
inline constexpr bool isExtended(const Key& key) { return key.code == 0 && key.scan != 0; }
inline constexpr bool isCtrlLeft(const Key& key) { return isExtended(key) && key.scan == kCtrlLeftScan; }
inline constexpr bool isEscape(const Key& key) { return !isExtended(key) && key.code == kEscape; }
inline constexpr bool isEnter(const Key& key) { return !isExtended(key) && key.code == kEnter; }
inline constexpr bool isBackspace(const Key& key) { return !isExtended(key) && key.code == kBackspace; }

inline constexpr std::uint8_t kUpperCaseAbove = 96;
inline constexpr std::uint8_t kUpperCaseShift = 32;

inline constexpr std::uint8_t upperCase(std::uint8_t byte) {
    return byte > kUpperCaseAbove ? static_cast<std::uint8_t>(byte - kUpperCaseShift) : byte;
}

// The key with its character upper-cased; an extended key stays as it is.
inline constexpr Key upperCased(const Key& key) {
    return key.code > kUpperCaseAbove ? character(upperCase(key.code)) : key;
}

// The key as the drive prompt echoes it: its one byte, or for an extended key the byte 0
// followed by the scan code.
inline Bytes keyText(const Key& key) {
    if (!isExtended(key)) return oneByte(key.code);
    return Bytes{'\0', static_cast<char>(key.scan)};
}

}  // namespace zr::keys
