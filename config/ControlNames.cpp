#include "config/ControlNames.h"

#include <array>

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// Codes 0 to 31 in order, then the space; DEL stands apart at 127.
constexpr std::array<const char*, 33> kNames{
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "SP",
};
constexpr int kDelete = 127;
constexpr const char* kDeleteName = "DEL";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameName(std::string_view text, std::string_view name) {
    if (text.size() != name.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != name[i]) return false;
    return true;
}

// ^@ is 0, ^A is 1 ... ^_ is 31: the character's code less 64; ^? is DEL.
std::optional<int> caretCode(std::string_view text) {
    if (text.size() != 2 || text[0] != '^') return std::nullopt;
    if (text[1] == '?') return kDelete;
    const char c = upper(text[1]);
    if (c < '@' || c > '_') return std::nullopt;
    return c - '@';
}

}  // namespace

std::optional<int> controlCode(std::string_view name) {
    if (const std::optional<int> caret = caretCode(name)) return caret;
    for (std::size_t code = 0; code < kNames.size(); ++code)
        if (sameName(name, kNames[code])) return static_cast<int>(code);
    if (sameName(name, kDeleteName)) return kDelete;
    return std::nullopt;
}

const char* controlName(int code) {
    if (code >= 0 && code < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(code)];
    return code == kDelete ? kDeleteName : nullptr;
}

}  // namespace zr
