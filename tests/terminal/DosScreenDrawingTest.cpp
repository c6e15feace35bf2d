// A DOS program's screen on the terminal: the attributes in its colours (16 where
// the terminal has them, bit 7 as blink or bright background), and the writer on
// a grid of the DOS screen's size.
#include <gtest/gtest.h>

#include <string>

#include "terminal/TerminalStyle.h"
#include "terminal/TerminalWriter.h"

namespace zr::test {
namespace {

struct StyleCase {
    const char* what;
    std::uint8_t attr;
    // Passed to dosCellStyle in this order: whether the terminal has colours, whether it has 16 of
    // them, and whether bit 7 means blink. With blink false, bit 7 brightens the background
    // instead.
    bool colours, sixteen, blink;
    CellStyle expected;
};

class DosStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(DosStyle, IsTheClosestTheTerminalHas) {
    const StyleCase& c = GetParam();
    // The low four bits of the attribute are the foreground, bits 4 to 6 the background. DOS
    // counts blue as 1 and red as 4, ANSI the other way round, so the numbers are translated: in
    // 1Eh the background 1 becomes 4, and the foreground 14 is bright 6, which becomes 3 + 8 = 11.
    // With only 8 colours the brightness turns into bold, leaving 3.
    EXPECT_EQ(dosCellStyle(c.attr, c.colours, c.sixteen, c.blink), c.expected) << c.what;
}

// ANSI numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, DosStyle,
    ::testing::Values(
        StyleCase{"07h: the terminal's own colours", 0x07, true, true, true, CellStyle{}},
        StyleCase{"70h: reverse", 0x70, true, true, true, CellStyle{.reverse = true}},
        StyleCase{"1Eh with 16 colours: bright yellow as 11 on blue", 0x1E, true, true, true,
                  CellStyle{.defaultColours = false, .foreground = 11, .background = 4}},
        StyleCase{"1Eh with 8 colours: bold yellow on blue", 0x1E, true, false, true,
                  CellStyle{.defaultColours = false, .foreground = 3, .background = 4, .bold = true}},
        StyleCase{"CEh blinking: bright yellow on red, blinking", 0xCE, true, true, true,
                  CellStyle{.defaultColours = false, .foreground = 11, .background = 1, .blink = true}},
        StyleCase{"CEh without blink: bright yellow on bright red", 0xCE, true, true, false,
                  CellStyle{.defaultColours = false, .foreground = 11, .background = 9}},
        StyleCase{"CEh without blink, 8 colours: the plain red background", 0xCE, true, false, false,
                  CellStyle{.defaultColours = false, .foreground = 3, .background = 1, .bold = true}},
        StyleCase{"87h without blink: grey on bright black, spelt out", 0x87, true, true, false,
                  CellStyle{.defaultColours = false, .foreground = 7, .background = 8}},
        StyleCase{"1Fh without colours: bold, reverse for the background", 0x1F, false, false, true,
                  CellStyle{.bold = true, .reverse = true}}));

TerminalDescription plainXterm() {
    TerminalDescription d;
    d.name = "xterm-256color";
    // The %i adds one to both parameters: the grid counts from 0 and the terminal from 1, so cell
    // 49, 79 is addressed as 50;80.
    d.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
    d.clearScreen = "\x1b[H\x1b[2J";
    d.clearToLineEnd = "\x1b[K";
    d.plainAttributes = "\x1b[m";
    // Three ranges: below 8 the number follows a 3, below 16 the number less 8 follows a 9, and
    // above that the 38;5 form is used. Colour 11 gives 93. The background string works alike with
    // 4, 10 and 48;5, so colour 4 gives 44.
    d.foreground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    d.background = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    d.hideCursor = "\x1b[?25l";
    d.showCursor = "\x1b[?25h";
    d.autoMargins = true;
    d.deferredWrap = true;
    d.colours = 256;
    return d;
}

TEST(DosScreenWriter, DrawsAGridOfTheDosScreensSize) {
    const TerminalDescription d = plainXterm();
    TerminalWriter writer(d, true);
    writer.setTerminalSize(50, 80);
    writer.useDosColours(true);
    TerminalGrid grid;
    grid.resize(50, 80);
    EXPECT_EQ(grid.rows(), 50);
    // The last cell of the grid, since rows and columns count from 0. It is drawn in bright yellow
    // on blue, hence 93 and 44 in the check below.
    grid.set(49, 79, {'Z', 0x1E});
    grid.set(49, 80, {'X', 0x07});  // past the columns: ignored
    std::string out;
    writer.frame(grid, {.row = 0, .col = 0, .visible = false}, out);
    EXPECT_NE(out.find("\x1b[50;80H"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[93m\x1b[44mZ"), std::string::npos) << out;
    // A search for the bare letter is enough, because none of the control strings in plainXterm
    // contains a capital X.
    EXPECT_EQ(out.find('X'), std::string::npos) << out;
    // Another size: drawn anew from a cleared terminal.
    grid.resize(25, 40);
    grid.set(24, 39, {'Q', 0x07});
    // Emptied before each frame so that the checks see the output of that frame alone.
    out.clear();
    writer.frame(grid, {.row = 0, .col = 0, .visible = false}, out);
    EXPECT_NE(out.find("\x1b[H\x1b[2J"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[25;40HQ"), std::string::npos) << out;
    // Only what changes after that: the cursor stands at the top left already.
    grid.set(0, 0, {'A', 0x07});
    out.clear();
    writer.frame(grid, {.row = 0, .col = 1, .visible = false}, out);
    // Nothing but the letter: 07h is the plain style already in force, the last frame left the
    // cursor at row 0, column 0, and printing A moves it to column 1, just where this frame wants
    // it.
    EXPECT_EQ(out, "A");
}

}  // namespace
}  // namespace zr::test
