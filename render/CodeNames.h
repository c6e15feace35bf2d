#pragma once
// A byte of a printer code as the printer manuals write it: the control codes by
// their ASCII names (SI, DC2, ESC), the printable ones as themselves, the rest in
// hexadecimal.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zr {

inline std::string codeName(std::uint8_t code) {
    static constexpr std::array<const char*, 32> kControls = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    if (code < 32) return kControls[code];
    if (code == 32) return "SP";
    if (code < 127) return std::string(1, static_cast<char>(code));
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return hex;
}

}  // namespace zr
