#include "windows/ConsoleKeys.h"

#include <windows.h>

#include <array>

#include "text/CodePage437.h"

namespace zr {

namespace {

constexpr Key ext(std::uint8_t scan) { return Key{0, scan}; }

// The keys that the BIOS reports by a table of their own, per modifier (Alt before
// Ctrl before Shift, as the BIOS ranks them), found by the key's scan code.
struct KeyRow {
    std::uint8_t scan;
    Key plain, shift, ctrl, alt;
};

constexpr std::uint8_t kEscapeScan = 1;
constexpr std::uint8_t kBackspaceScan = 14;
constexpr std::uint8_t kTabScan = 15;
constexpr std::uint8_t kEnterScan = 28;
constexpr std::uint8_t kFirstKeypadScan = 71;  // Home (keypad 7)
constexpr std::uint8_t kLastKeypadScan = 83;   // Delete (keypad .)
constexpr std::uint8_t kKeypadMinusScan = 74;
constexpr std::uint8_t kKeypadPlusScan = 78;

constexpr std::array<KeyRow, 28> kKeyRows = {{
    {kEscapeScan, {27, 1}, {27, 1}, {27, 1}, ext(1)},
    {kBackspaceScan, {8, 14}, {8, 14}, {127, 14}, ext(14)},
    {kTabScan, {9, 15}, ext(15), ext(148), ext(165)},
    {kEnterScan, {13, 28}, {13, 28}, {10, 28}, ext(28)},
    {59, ext(59), ext(84), ext(94), ext(104)},    // F1
    {60, ext(60), ext(85), ext(95), ext(105)},    // F2
    {61, ext(61), ext(86), ext(96), ext(106)},    // F3
    {62, ext(62), ext(87), ext(97), ext(107)},    // F4
    {63, ext(63), ext(88), ext(98), ext(108)},    // F5
    {64, ext(64), ext(89), ext(99), ext(109)},    // F6
    {65, ext(65), ext(90), ext(100), ext(110)},   // F7
    {66, ext(66), ext(91), ext(101), ext(111)},   // F8
    {67, ext(67), ext(92), ext(102), ext(112)},   // F9
    {68, ext(68), ext(93), ext(103), ext(113)},   // F10
    {87, ext(133), ext(135), ext(137), ext(139)}, // F11
    {88, ext(134), ext(136), ext(138), ext(140)}, // F12
    {71, ext(71), ext(71), ext(119), ext(151)},   // Home
    {72, ext(72), ext(72), ext(141), ext(152)},   // Up
    {73, ext(73), ext(73), ext(132), ext(153)},   // Page Up
    {75, ext(75), ext(75), ext(115), ext(155)},   // Left
    {77, ext(77), ext(77), ext(116), ext(157)},   // Right
    {79, ext(79), ext(79), ext(117), ext(159)},   // End
    {80, ext(80), ext(80), ext(145), ext(160)},   // Down
    {81, ext(81), ext(81), ext(118), ext(161)},   // Page Down
    {82, ext(82), ext(82), ext(146), ext(162)},   // Insert
    {83, ext(83), ext(83), ext(147), ext(163)},   // Delete
    // The keypad's minus and plus type characters; with Alt they are extended keys.
    {kKeypadMinusScan, {'-', 74}, {'-', 74}, ext(142), ext(74)},
    {kKeypadPlusScan, {'+', 78}, {'+', 78}, ext(144), ext(78)},
}};

// Where the console gives no scan code (a key event made by a program rather than
// the keyboard), the virtual key names the key.
struct VirtualKeyScan {
    std::uint16_t virtualKey;
    std::uint8_t scan;
};
constexpr std::array<VirtualKeyScan, 26> kVirtualKeyScans = {{
    {VK_ESCAPE, 1},  {VK_BACK, 14},  {VK_TAB, 15},   {VK_RETURN, 28}, {VK_F1, 59},    {VK_F2, 60},   {VK_F3, 61},
    {VK_F4, 62},     {VK_F5, 63},    {VK_F6, 64},    {VK_F7, 65},     {VK_F8, 66},    {VK_F9, 67},   {VK_F10, 68},
    {VK_F11, 87},    {VK_F12, 88},   {VK_HOME, 71},  {VK_UP, 72},     {VK_PRIOR, 73}, {VK_LEFT, 75}, {VK_RIGHT, 77},
    {VK_END, 79},    {VK_DOWN, 80},  {VK_NEXT, 81},  {VK_INSERT, 82}, {VK_DELETE, 83},
}};

// The scan codes of the letter keys as the PC's BIOS gives them with Alt: by the
// letter the key carries (its virtual key), so Alt+A is the same on every layout.
constexpr const char* kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr std::uint8_t kLetterRowScans[] = {16, 30, 44};

constexpr std::uint8_t kAltDigitScan = 120;  // Alt+1; Alt+0 is 129
constexpr std::uint8_t kAltMinusScan = 130;
constexpr std::uint8_t kAltEqualsScan = 131;
constexpr std::uint8_t kCtrlTwoScan = 3;  // Ctrl+2 (Ctrl+@): the character code 0

constexpr std::uint32_t kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr std::uint32_t kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

bool isModifierOnly(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT:
        case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL:
        case VK_MENU: case VK_LMENU: case VK_RMENU:
        case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
        case VK_LWIN: case VK_RWIN: case VK_APPS:
        // Ctrl+Break and Pause are the console's notifications, no keys.
        case VK_CANCEL: case VK_PAUSE:
            return true;
        default:
            return false;
    }
}

std::uint8_t baseScan(const ConsoleKeyEvent& event) {
    if (event.scan != 0) return static_cast<std::uint8_t>(event.scan & 0xFF);
    for (const VirtualKeyScan& entry : kVirtualKeyScans)
        if (entry.virtualKey == event.virtualKey) return entry.scan;
    return 0;
}

const KeyRow* rowOf(std::uint8_t scan) {
    for (const KeyRow& row : kKeyRows)
        if (row.scan == scan) return &row;
    return nullptr;
}

std::uint8_t letterScan(std::uint16_t virtualKey) {
    for (std::size_t r = 0; r < std::size(kLetterRows); ++r)
        for (const char* at = kLetterRows[r]; *at != '\0'; ++at)
            if (static_cast<std::uint16_t>(*at) == virtualKey)
                return static_cast<std::uint8_t>(kLetterRowScans[r] + (at - kLetterRows[r]));
    return 0;
}

// A typed character as the cell code that shows it: ASCII and the control codes as
// they are, anything else by code page 437.
std::optional<std::uint8_t> codeOf(char16_t character) {
    if (character < 128) return static_cast<std::uint8_t>(character);
    return unicodeToCodePage437(character);
}

std::optional<Key> characterKey(char16_t character, std::uint8_t scan) {
    const std::optional<std::uint8_t> code = codeOf(character);
    if (!code) return std::nullopt;
    return Key{*code, scan};
}

// Alt with a key that types a character: letters, digits, minus and equals are the
// BIOS's extended Alt keys; any other key gives its scan code.
std::optional<Key> altKey(const ConsoleKeyEvent& event, std::uint8_t scan) {
    const std::uint16_t vk = event.virtualKey;
    if (const std::uint8_t letter = letterScan(vk); letter != 0) return ext(letter);
    if (vk >= '1' && vk <= '9') return ext(static_cast<std::uint8_t>(kAltDigitScan + (vk - '1')));
    if (vk == '0') return ext(kAltDigitScan + 9);
    if (vk == VK_OEM_MINUS) return ext(kAltMinusScan);
    if (vk == VK_OEM_PLUS) return ext(kAltEqualsScan);
    if (scan != 0) return ext(scan);
    return std::nullopt;
}

}  // namespace

std::optional<Key> pcKeyOf(const ConsoleKeyEvent& event) {
    // An Alt+keypad number is typed while Alt is held; its character comes with
    // the release of Alt.
    if (!event.down) {
        if (event.virtualKey == VK_MENU && event.character != 0) return characterKey(event.character, 0);
        return std::nullopt;
    }
    if (isModifierOnly(event.virtualKey)) return std::nullopt;

    const std::uint32_t controls = event.controls;
    // AltGr is Right Alt with Left Ctrl: it types characters, as Shift does.
    const bool altGr = (controls & RIGHT_ALT_PRESSED) && (controls & LEFT_CTRL_PRESSED) && event.character != 0;
    const bool alt = (controls & kAlt) && !altGr;
    const bool ctrl = (controls & kCtrl) && !altGr;
    const bool shift = controls & SHIFT_PRESSED;
    const std::uint8_t scan = baseScan(event);
    // The digit keys of the keypad (the grey cursor keys beside it are enhanced keys).
    const bool keypad = scan >= kFirstKeypadScan && scan <= kLastKeypadScan && scan != kKeypadMinusScan &&
                        scan != kKeypadPlusScan && !(controls & ENHANCED_KEY);

    // The keys of the keypad while Alt is held are digits of an Alt+keypad number.
    if (keypad && alt) return std::nullopt;
    // With Num Lock, the keypad types digits and the point.
    if (keypad && event.character != 0 && !ctrl) return characterKey(event.character, scan);

    if (const KeyRow* row = rowOf(scan)) {
        if (alt) return row->alt;
        if (ctrl) return row->ctrl;
        if (shift) return row->shift;
        return row->plain;
    }
    if (alt) return altKey(event, scan);
    if (ctrl && event.virtualKey == '2') return ext(kCtrlTwoScan);
    if (event.character != 0) return characterKey(event.character, scan);
    return std::nullopt;
}

}  // namespace zr
