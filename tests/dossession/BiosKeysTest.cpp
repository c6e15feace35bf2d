// PC keys as the BIOS keyboard buffer holds them, with the shift keys a PC
// keyboard holds down for each.
#include <gtest/gtest.h>

#include "dossession/BiosKeys.h"
#include "dossession/ScreenFrames.h"

namespace zr::test {
namespace {

using namespace frames::ShiftKey;

// One key and the shift keys expected with it. The key is written as code, then scan code, and
// `what` only names the case in a failure message.
struct KeyCase {
    const char* what;
    Key key;
    std::uint8_t shifts;
};

class BiosWord : public ::testing::TestWithParam<KeyCase> {};

// Code and scan must come back just as they went in, since a DOS program compares them. Only the
// shifts are worked out, from that pair alone, as a Key carries no shift state of its own here.
TEST_P(BiosWord, KeepsTheCodesAndAddsTheShifts) {
    const KeyCase& c = GetParam();
    const BiosKey bios = biosKeyOf(c.key);
    EXPECT_EQ(bios.code, c.key.code) << c.what;
    EXPECT_EQ(bios.scan, c.key.scan) << c.what;
    EXPECT_EQ(bios.shifts, c.shifts) << c.what;
}

// The cases are picked so that neither half of the key is enough alone. 'a' and 'A' share scan
// 0x1E, so the character tells Shift. Code 13 is Enter with scan 28 but Ctrl+M with scan 50, and 8
// and 9 part in the same way. With code 0 the scan decides: 59 is F1, 84 Shift+F1, 103 Ctrl+F10,
// 107 Alt+F4. A character with scan 0, and the word of two zeros, must give no shifts.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfKey, BiosWord,
    ::testing::Values(
        KeyCase{"a", {'a', 0x1E}, 0}, KeyCase{"A", {'A', 0x1E}, kLeftShift}, KeyCase{"1", {'1', 0x02}, 0},
        KeyCase{"!", {'!', 0x02}, kLeftShift}, KeyCase{"?", {'?', 0x35}, kLeftShift},
        KeyCase{"~", {'~', 0x29}, kLeftShift}, KeyCase{"`", {'`', 0x29}, 0}, KeyCase{"blank", {' ', 0x39}, 0},
        KeyCase{"a code page 437 letter", {0x84, 0}, 0}, KeyCase{"Enter", {13, 28}, 0},
        KeyCase{"Ctrl+M", {13, 50}, kCtrl}, KeyCase{"Escape", {27, 1}, 0}, KeyCase{"Backspace", {8, 14}, 0},
        KeyCase{"Ctrl+H", {8, 35}, kCtrl}, KeyCase{"Tab", {9, 15}, 0}, KeyCase{"Ctrl+I", {9, 23}, kCtrl},
        KeyCase{"Shift+Tab", {0, 15}, kLeftShift}, KeyCase{"Ctrl+Tab", {0, 148}, kCtrl},
        KeyCase{"Alt+Tab", {0, 165}, kAlt}, KeyCase{"Ctrl+C", {3, 0x2E}, kCtrl}, KeyCase{"Ctrl+A", {1, 0x1E}, kCtrl},
        KeyCase{"Ctrl+Z", {26, 0x2C}, kCtrl}, KeyCase{"Ctrl+]", {29, 27}, kCtrl}, KeyCase{"Ctrl+2", {0, 3}, kCtrl},
        KeyCase{"F1", {0, 59}, 0}, KeyCase{"F10", {0, 68}, 0}, KeyCase{"Shift+F1", {0, 84}, kLeftShift},
        KeyCase{"Ctrl+F10", {0, 103}, kCtrl}, KeyCase{"Alt+F4", {0, 107}, kAlt}, KeyCase{"F11", {0, 133}, 0},
        KeyCase{"F12", {0, 134}, 0}, KeyCase{"Shift+F12", {0, 136}, kLeftShift}, KeyCase{"Ctrl+F11", {0, 137}, kCtrl},
        KeyCase{"Alt+F12", {0, 140}, kAlt}, KeyCase{"Up", {0, 72}, 0}, KeyCase{"Home", {0, 71}, 0},
        KeyCase{"Delete", {0, 83}, 0}, KeyCase{"grey Up", {0xE0, 72}, 0}, KeyCase{"Ctrl+Left", {0, 115}, kCtrl},
        KeyCase{"Ctrl+Right", {0, 116}, kCtrl}, KeyCase{"Ctrl+Home", {0, 119}, kCtrl},
        KeyCase{"Ctrl+PgUp", {0, 132}, kCtrl}, KeyCase{"Ctrl+Up", {0, 141}, kCtrl},
        KeyCase{"Ctrl+Down", {0, 145}, kCtrl}, KeyCase{"Ctrl+Del", {0, 147}, kCtrl},
        KeyCase{"Alt+Home", {0, 151}, kAlt}, KeyCase{"Alt+Left", {0, 155}, kAlt}, KeyCase{"Alt+Del", {0, 163}, kAlt},
        KeyCase{"Alt+X", {0, 0x2D}, kAlt}, KeyCase{"Alt+Q", {0, 0x10}, kAlt}, KeyCase{"Alt+M", {0, 0x32}, kAlt},
        KeyCase{"Alt+1", {0, 120}, kAlt}, KeyCase{"Alt+=", {0, 131}, kAlt}, KeyCase{"Alt+Enter", {0, 28}, kAlt},
        KeyCase{"Ctrl+Break's word", {0, 0}, 0}));

}  // namespace
}  // namespace zr::test
