#pragma once
// The key values the system tells apart, as pollKey and readKeyFlushed give them.
#include <cstdint>

#include "config/Bytes.h"

namespace zr::keys {

inline constexpr std::uint8_t kCtrlBreak = 3;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kCtrlLeftScan = 115;

// An extended key: byte 0 and the scan code.
inline bool isExtended(const Bytes& key) { return key.size() == 2; }
inline bool isCtrlLeft(const Bytes& key) { return isExtended(key) && byteAt(key, 1) == kCtrlLeftScan; }

}  // namespace zr::keys
