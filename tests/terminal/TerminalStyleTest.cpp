// How display attributes and cursor shapes look on a terminal.
#include <gtest/gtest.h>

#include "terminal/TerminalStyle.h"

namespace zr::test {
namespace {

// ANSI colour numbers.
constexpr int kBlack = 0, kRed = 1, kYellow = 3, kBlue = 4, kCyan = 6, kWhite = 7;

// 7 is 0x07 and 112 is 0x70, the same two halves swapped. Neither may depend on colour support, so
// both run with it on and off.
TEST(TerminalStyle, NormalAndInverseUseTheTerminalsOwnColours) {
    for (bool colours : {true, false}) {
        const CellStyle normal = cellStyle(7, colours);
        EXPECT_TRUE(normal.defaultColours);
        EXPECT_FALSE(normal.reverse || normal.bold || normal.blink);
        const CellStyle inverse = cellStyle(112, colours);
        EXPECT_TRUE(inverse.defaultColours);
        EXPECT_TRUE(inverse.reverse);
        EXPECT_FALSE(inverse.bold || inverse.blink);
    }
}

TEST(TerminalStyle, OtherAttributesTakeColours) {
    // The low three bits give the foreground, bit 3 bold, bits 4 to 6 the background and bit 7
    // blink. PC and ANSI number colours differently: in 0x1E, foreground 6 becomes ANSI 3,
    // background 1 becomes ANSI 4, and bit 3 sets bold.
    const struct {
        int attr;
        int foreground, background;
        bool bold, blink;
    } cases[] = {
        {0x1E, kYellow, kBlue, true, false},   // yellow (bright brown) on blue
        {0x04, kRed, kBlack, false, false},    // red on black
        {0x8C, kRed, kBlack, true, true},      // blinking bright red
        {0x31, kBlue, kCyan, false, false},    // blue on cyan
        {0x0F, kWhite, kBlack, true, false},   // bright white on black
        {0x78, kBlack, kWhite, true, false},   // dark grey on light grey
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attr);
        const CellStyle style = cellStyle(static_cast<std::uint8_t>(c.attr), true);
        EXPECT_FALSE(style.defaultColours);
        EXPECT_EQ(style.foreground, c.foreground);
        EXPECT_EQ(style.background, c.background);
        EXPECT_EQ(style.bold, c.bold);
        EXPECT_EQ(style.blink, c.blink);
        EXPECT_FALSE(style.reverse);
    }
}

// 0x17 has background 1, which can only be shown by reversing; 0x0F has background 0, so just its
// bold bit remains.
TEST(TerminalStyle, WithoutColoursABackgroundIsReverseVideo) {
    const CellStyle onBlue = cellStyle(0x17, false);
    EXPECT_TRUE(onBlue.defaultColours);
    EXPECT_TRUE(onBlue.reverse);
    const CellStyle bright = cellStyle(0x0F, false);
    EXPECT_TRUE(bright.bold);
    EXPECT_FALSE(bright.reverse);
}

TEST(TerminalStyle, TallCursorsAreBlocksThinOnesUnderlines) {
    EXPECT_EQ(cursorLook(1, 31), CursorLook::Block);
    EXPECT_EQ(cursorLook(0, 7), CursorLook::Block);
    EXPECT_EQ(cursorLook(4, 7), CursorLook::Block);
    EXPECT_EQ(cursorLook(6, 5), CursorLook::Block);  // wraps round
    EXPECT_EQ(cursorLook(6, 7), CursorLook::Underline);
    EXPECT_EQ(cursorLook(5, 7), CursorLook::Underline);
    EXPECT_EQ(cursorLook(11, 12), CursorLook::Underline);
}

}  // namespace
}  // namespace zr::test
