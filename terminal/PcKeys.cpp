/*
 * Turns a terminal key or a typed byte, with modifier bits, into the character and scan code pair
 * of a PC keyboard. pcKey picks a column from a table with a row per TermKey. pcCharKey sends Tab
 * there too, settles the Alt and Ctrl combinations that have codes of their own, and leaves the
 * rest to plainByteKey. The scan codes of characters follow from their places in the keyboard
 * rows. The tables are constant and no state is kept between calls.
 */
#include "terminal/PcKeys.h"

#include <array>
#include <cstring>

namespace zr {

namespace {

// Per key: plain, Shift, Ctrl, Alt. Code 0 means an extended key.
struct KeyRow {
    // A modifier that makes no difference repeats the plain key, as Shift does for the arrows.
    Key plain, shift, ctrl, alt;
};

constexpr Key ext(std::uint8_t scan) { return Key{0, scan}; }

// In the order of TermKey.
constexpr std::array<KeyRow, 25> kKeyRows = {{
    {ext(59), ext(84), ext(94), ext(104)},    // F1
    {ext(60), ext(85), ext(95), ext(105)},    // F2
    {ext(61), ext(86), ext(96), ext(106)},    // F3
    {ext(62), ext(87), ext(97), ext(107)},    // F4
    {ext(63), ext(88), ext(98), ext(108)},    // F5
    {ext(64), ext(89), ext(99), ext(109)},    // F6
    {ext(65), ext(90), ext(100), ext(110)},   // F7
    {ext(66), ext(91), ext(101), ext(111)},   // F8
    {ext(67), ext(92), ext(102), ext(112)},   // F9
    {ext(68), ext(93), ext(103), ext(113)},   // F10
    {ext(133), ext(135), ext(137), ext(139)}, // F11
    {ext(134), ext(136), ext(138), ext(140)}, // F12
    {ext(71), ext(71), ext(119), ext(151)},   // Home
    {ext(72), ext(72), ext(141), ext(152)},   // Up
    {ext(73), ext(73), ext(132), ext(153)},   // PageUp
    {ext(75), ext(75), ext(115), ext(155)},   // Left
    {ext(77), ext(77), ext(116), ext(157)},   // Right
    {ext(79), ext(79), ext(117), ext(159)},   // End
    {ext(80), ext(80), ext(145), ext(160)},   // Down
    {ext(81), ext(81), ext(118), ext(161)},   // PageDown
    {ext(82), ext(82), ext(146), ext(162)},   // Insert
    {ext(83), ext(83), ext(147), ext(163)},   // Delete
    {{9, 15}, ext(15), ext(148), ext(165)},   // Tab
    {{8, 14}, {8, 14}, {8, 14}, {8, 14}},     // Backspace
    {{13, 28}, {13, 28}, {13, 28}, ext(28)},  // Enter
}};

// The US keyboard: each row of keys from its first scan code, unshifted and shifted.
struct KeyboardRow {
    std::uint8_t firstScan;
    const char* plain;
    const char* shifted;
};
// Scan codes run on without gaps within a row, so a character's offset is added to firstScan: 'e'
// is at offset 2 of the second row, 16 + 2 = 18. Both strings of a row must keep the same order.
constexpr std::array<KeyboardRow, 4> kKeyboardRows = {{
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
}};
constexpr std::uint8_t kSpaceScan = 57;

// Scan codes of the control bytes 28 to 31 (Ctrl+\, Ctrl+], Ctrl+6, Ctrl+-).
constexpr std::array<std::uint8_t, 4> kControlScans = {43, 27, 7, 12};

constexpr std::uint8_t kAltDigitScan = 120;  // Alt+1; Alt+0 is 129
constexpr std::uint8_t kAltMinusScan = 130;
constexpr std::uint8_t kAltEqualsScan = 131;

std::uint8_t scanOfPrintable(std::uint8_t byte) {
    if (byte == ' ') return kSpaceScan;
    for (const KeyboardRow& row : kKeyboardRows) {
        for (const char* keys : {row.plain, row.shifted}) {
            // strchr also finds the terminating zero, so byte 0 must be ruled out separately.
            if (const char* at = std::strchr(keys, byte); at != nullptr && byte != 0)
                return static_cast<std::uint8_t>(row.firstScan + (at - keys));
        }
    }
    return 0;
}

bool isLetter(std::uint8_t byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }

Key plainByteKey(std::uint8_t byte) {
    // These come before the ranges below, which would make 8, 9 and 13 Ctrl+letter keys. Byte 10
    // is not among them and becomes Ctrl+J, 10 with scan code 36.
    switch (byte) {
        case 13: return {13, 28};
        case 8:
        case 127: return {8, 14};
        case 9: return {9, 15};
        case 27: return {27, 1};
        case 0: return ext(3);  // Ctrl+2 / Ctrl+Space
        default: break;
    }
    // Byte 3 maps back to 'c', whose key has scan code 46.
    if (byte < 27) return {byte, scanOfPrintable(static_cast<std::uint8_t>('a' + byte - 1))};
    if (byte < 32) return {byte, kControlScans[static_cast<std::size_t>(byte - 28)]};
    if (byte < 127) return {byte, scanOfPrintable(byte)};
    // Only bytes from 128 up get here; they have no key on this keyboard, hence scan code 0.
    return {byte, 0};
}

}  // namespace

Key pcKey(TermKey key, unsigned modifiers) {
    // The enumerator's value is the row number, so a change to TermKey needs the same change in
    // the table.
    const KeyRow& row = kKeyRows[static_cast<std::size_t>(key)];
    if (modifiers & (modifier::kAlt | modifier::kMeta)) return row.alt;
    // Ctrl+Shift+Left (modifiers 5) stops here with 0 115; Shift is not looked at.
    if (modifiers & modifier::kCtrl) return row.ctrl;
    if (modifiers & modifier::kShift) return row.shift;
    return row.plain;
}

Key pcCharKey(std::uint8_t byte, unsigned modifiers) {
    if (byte == 9) return pcKey(TermKey::Tab, modifiers);
    if (modifiers & (modifier::kAlt | modifier::kMeta)) {
        // Both cases of a letter share a scan code: Alt+a and Alt+A are 0 30.
        if (isLetter(byte)) return ext(scanOfPrintable(byte));
        // Alt+3 is 120 + 2 = 122.
        if (byte >= '1' && byte <= '9') return ext(static_cast<std::uint8_t>(kAltDigitScan + byte - '1'));
        if (byte == '0') return ext(kAltDigitScan + 9);
        if (byte == '-') return ext(kAltMinusScan);
        if (byte == '=') return ext(kAltEqualsScan);
        if (byte == '\r') return pcKey(TermKey::Enter, modifiers);
    } else if ((modifiers & modifier::kCtrl) && isLetter(byte)) {
        // The low five bits are the control code: 'C' (67) and 'c' (99) both give 3. With Alt also
        // held this branch is not reached, so Alt wins.
        return {static_cast<std::uint8_t>(byte & 0x1F), scanOfPrintable(byte)};
    }
    return plainByteKey(byte);
}

}  // namespace zr
