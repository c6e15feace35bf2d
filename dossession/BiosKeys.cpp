#include "dossession/BiosKeys.h"

#include <array>
#include <cstring>

#include "dossession/ScreenFrames.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

using namespace frames::ShiftKey;

// Extended keys (character code 0) by their scan codes: the shift keys they are
// typed with.
struct ScanRange {
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t shifts;
};

constexpr std::array<ScanRange, 22> kExtendedShifts = {{
    {3, 3, kCtrl},            // Ctrl+2: the NUL character
    {15, 15, kLeftShift},     // Shift+Tab
    {16, 25, kAlt},           // Alt+Q .. Alt+P
    {28, 28, kAlt},           // Alt+Enter
    {30, 38, kAlt},           // Alt+A .. Alt+L
    {44, 50, kAlt},           // Alt+Z .. Alt+M
    {84, 93, kLeftShift},     // Shift+F1 .. F10
    {94, 103, kCtrl},         // Ctrl+F1 .. F10
    {104, 113, kAlt},         // Alt+F1 .. F10
    {115, 119, kCtrl},        // Ctrl+Left, Right, End, PgDn, Home
    {120, 131, kAlt},         // Alt+1 .. Alt+0, Alt+-, Alt+=
    {132, 132, kCtrl},        // Ctrl+PgUp
    {135, 136, kLeftShift},   // Shift+F11, F12
    {137, 138, kCtrl},        // Ctrl+F11, F12
    {139, 140, kAlt},         // Alt+F11, F12
    {141, 141, kCtrl},        // Ctrl+Up
    {145, 148, kCtrl},        // Ctrl+Down, Ins, Del, Tab
    {151, 153, kAlt},         // Alt+Home, Up, PgUp
    {155, 155, kAlt},         // Alt+Left
    {157, 157, kAlt},         // Alt+Right
    {159, 163, kAlt},         // Alt+End, Down, PgDn, Ins, Del
    {165, 165, kAlt},         // Alt+Tab
}};

// Control codes that are keys of their own, not Ctrl with a letter key.
struct OwnKey {
    std::uint8_t code;
    std::uint8_t scan;
};
constexpr std::array<OwnKey, 4> kOwnControlKeys = {{{8, 14}, {9, 15}, {13, 28}, {27, 1}}};

// The characters typed with Shift on the US keyboard.
constexpr const char* kShifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>?";

std::uint8_t extendedShifts(std::uint8_t scan) {
    for (const ScanRange& range : kExtendedShifts)
        if (scan >= range.first && scan <= range.last) return range.shifts;
    return 0;
}

std::uint8_t characterShifts(const Key& key) {
    if (key.code < 32) {
        for (const OwnKey& own : kOwnControlKeys)
            if (own.code == key.code && own.scan == key.scan) return 0;
        return kCtrl;
    }
    if (key.code < 127 && std::strchr(kShifted, key.code) != nullptr) return kLeftShift;
    return 0;
}

}  // namespace

BiosKey biosKeyOf(const Key& key) {
    const std::uint8_t shifts = key.code == 0 ? extendedShifts(key.scan) : characterShifts(key);
    return {.code = key.code, .scan = key.scan, .shifts = shifts};
}

}  // namespace zr
