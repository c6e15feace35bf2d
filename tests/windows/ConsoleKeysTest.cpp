// The PC keys that a Windows console's key events stand for: the character codes
// and extended keys of the PC's BIOS, from the scan codes the console reports.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "windows/ConsoleKeys.h"

namespace zr {
namespace {

struct KeyCase {
    const char* name;
    ConsoleKeyEvent event;
    std::optional<Key> key;
};

ConsoleKeyEvent press(std::uint16_t vk, std::uint16_t scan, char16_t character = 0, std::uint32_t controls = 0) {
    return {.down = true, .virtualKey = vk, .scan = scan, .character = character, .controls = controls};
}

constexpr Key ext(std::uint8_t scan) { return {0, scan}; }

constexpr std::uint32_t kLeftAlt = LEFT_ALT_PRESSED;
constexpr std::uint32_t kLeftCtrl = LEFT_CTRL_PRESSED;
constexpr std::uint32_t kShift = SHIFT_PRESSED;
constexpr std::uint32_t kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
constexpr std::uint32_t kEnhanced = ENHANCED_KEY;

const KeyCase kKeyCases[] = {
    {"LetterTypesItsCharacterWithItsScanCode", press('B', 48, u'b'), Key{'b', 48}},
    {"ShiftedLetter", press('B', 48, u'B', kShift), Key{'B', 48}},
    {"CtrlLetterIsItsControlCode", press('A', 30, 1, kLeftCtrl), Key{1, 30}},
    {"CtrlCIsTheCode3", press('C', 46, 3, kLeftCtrl), Key{3, 46}},
    {"EnterIs13", press(VK_RETURN, 28, 13), Key{13, 28}},
    {"CtrlEnterIs10", press(VK_RETURN, 28, 10, kLeftCtrl), Key{10, 28}},
    {"AltEnterIsExtended", press(VK_RETURN, 28, 13, kLeftAlt), ext(28)},
    {"KeypadEnterIsEnter", press(VK_RETURN, 28, 13, kEnhanced), Key{13, 28}},
    {"BackspaceIs8", press(VK_BACK, 14, 8), Key{8, 14}},
    {"CtrlBackspaceIs127", press(VK_BACK, 14, 127, kLeftCtrl), Key{127, 14}},
    {"EscapeWithoutItsCharacterIs27", press(VK_ESCAPE, 1, 0), Key{27, 1}},
    {"EscapeWithItsCharacterIs27", press(VK_ESCAPE, 1, 27), Key{27, 1}},
    {"TabIs9", press(VK_TAB, 15, 9), Key{9, 15}},
    {"ShiftTabIsExtended15", press(VK_TAB, 15, 9, kShift), ext(15)},
    {"F1", press(VK_F1, 59), ext(59)},
    {"ShiftF1", press(VK_F1, 59, 0, kShift), ext(84)},
    {"CtrlF10", press(VK_F10, 68, 0, kLeftCtrl), ext(103)},
    {"AltF10", press(VK_F10, 68, 0, kLeftAlt), ext(113)},
    {"F11", press(VK_F11, 87), ext(133)},
    {"AltF12", press(VK_F12, 88, 0, kLeftAlt), ext(140)},
    {"Up", press(VK_UP, 72, 0, kEnhanced), ext(72)},
    {"CtrlLeft", press(VK_LEFT, 75, 0, kLeftCtrl | kEnhanced), ext(115)},
    {"RightCtrlLeft", press(VK_LEFT, 75, 0, RIGHT_CTRL_PRESSED | kEnhanced), ext(115)},
    {"ShiftLeftIsLeft", press(VK_LEFT, 75, 0, kShift | kEnhanced), ext(75)},
    {"AltHomeOfTheCursorKeys", press(VK_HOME, 71, 0, kLeftAlt | kEnhanced), ext(151)},
    {"CtrlDelete", press(VK_DELETE, 83, 0, kLeftCtrl | kEnhanced), ext(147)},
    {"KeypadLeftWithoutNumLock", press(VK_LEFT, 75), ext(75)},
    {"KeypadFourWithNumLock", press(VK_NUMPAD4, 75, u'4'), Key{'4', 75}},
    {"CtrlKeypadSevenIsCtrlHome", press(VK_NUMPAD7, 71, u'7', kLeftCtrl), ext(119)},
    {"KeypadMinus", press(VK_SUBTRACT, 74, u'-'), Key{'-', 74}},
    {"AltKeypadMinus", press(VK_SUBTRACT, 74, u'-', kLeftAlt), ext(74)},
    {"AltLetterIsItsExtendedKey", press('X', 45, u'x', kLeftAlt), ext(45)},
    {"AltLetterByTheLetterNotThePlace", press('A', 16, u'a', kLeftAlt), ext(30)},
    {"AltDigit", press('1', 2, u'1', kLeftAlt), ext(120)},
    {"AltZero", press('0', 11, u'0', kLeftAlt), ext(129)},
    {"AltMinus", press(VK_OEM_MINUS, 12, u'-', kLeftAlt), ext(130)},
    {"AltEquals", press(VK_OEM_PLUS, 13, u'=', kLeftAlt), ext(131)},
    {"AltGrTypesItsCharacter", press('Q', 16, u'@', kAltGr), Key{'@', 16}},
    {"CtrlTwoIsTheCharacterZero", press('2', 3, 0, kLeftCtrl), ext(3)},
    {"CharacterOfCodePage437", press(VK_OEM_7, 40, u'\u00E9'), Key{130, 40}},
    {"CharacterOutsideCodePage437", press(VK_OEM_5, 41, u'\u20AC'), std::nullopt},
    {"WithoutScanCodeTheVirtualKeyNamesTheKey", press(VK_F1, 0), ext(59)},
    {"WithoutScanCodeCtrlLeft", press(VK_LEFT, 0, 0, kLeftCtrl | kEnhanced), ext(115)},
    {"ShiftAlone", press(VK_SHIFT, 42, 0, kShift), std::nullopt},
    {"CtrlAlone", press(VK_CONTROL, 29, 0, kLeftCtrl), std::nullopt},
    {"AltAlone", press(VK_MENU, 56, 0, kLeftAlt), std::nullopt},
    {"CtrlBreakIsTheHandlersNotAKey", press(VK_CANCEL, 70, 0, kLeftCtrl), std::nullopt},
    {"KeypadDigitWhileAltIsHeld", press(VK_NUMPAD2, 80, 0, kLeftAlt), std::nullopt},
    {"KeypadFiveWithoutNumLock", press(VK_CLEAR, 76), std::nullopt},
    {"ReleaseOfALetter", {.down = false, .virtualKey = 'B', .scan = 48, .character = u'b'}, std::nullopt},
    {"ReleaseOfAltGivesTheAltKeypadCharacter",
     {.down = false, .virtualKey = VK_MENU, .scan = 56, .character = u'\u00E9'}, Key{130, 0}},
    {"ReleaseOfAltAlone", {.down = false, .virtualKey = VK_MENU, .scan = 56}, std::nullopt},
};

class ConsoleKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeysTest, EventGivesThePcKey) {
    const KeyCase& c = GetParam();
    const std::optional<Key> key = pcKeyOf(c.event);
    ASSERT_EQ(key.has_value(), c.key.has_value());
    if (key) {
        EXPECT_EQ(key->code, c.key->code);
        EXPECT_EQ(key->scan, c.key->scan);
    }
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zr
