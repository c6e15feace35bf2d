// The DOS screen as the mirror's frames make it: the cells, the cursor, and the
// frames that do not fit counted as damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossession/DosScreen.h"

namespace zr::test {
namespace {

using Change = DosScreen::Change;

// The characters of a row, for comparing.
std::string rowText(const DosScreen& screen, int row) {
    // Attributes are left out, so a test that cares for colour must look at the cell itself. With
    // no columns, as in a graphics mode, the result is empty.
    std::string text;
    for (int column = 0; column < screen.columns(); ++column)
        text += static_cast<char>(screen.cell(row, column).character);
    return text;
}

// Cells are refused until a text mode is known, so the mode frame has to come first. Small sizes
// keep the offsets in the tests easy to count by hand.
DosScreen textScreen(std::uint8_t columns, std::uint8_t rows) {
    DosScreen screen;
    screen.apply(ModeFrame{3, columns, rows, frames::ModeFlag::kText});
    return screen;
}

// A text mode gives a grid of blanks with attribute 0x07 at once, checked in its last cell, so the
// screen can be read before the first cells come.
TEST(DosScreen, TakesTheModeAndItsSize) {
    DosScreen screen;
    EXPECT_FALSE(screen.known());
    EXPECT_EQ(screen.apply(ModeFrame{1, 40, 25, frames::ModeFlag::kText | frames::ModeFlag::kBlink}), Change::Mode);
    EXPECT_TRUE(screen.known());
    EXPECT_TRUE(screen.text());
    EXPECT_TRUE(screen.blink());
    EXPECT_EQ(screen.columns(), 40);
    EXPECT_EQ(screen.rows(), 25);
    EXPECT_EQ(screen.cell(24, 39), (ScreenCell{' ', 0x07}));
    // Without the text flag the size in the frame is not taken over: it says 40 columns, yet the
    // screen has none.
    EXPECT_EQ(screen.apply(ModeFrame{0x13, 40, 25, 0}), Change::Mode);
    EXPECT_FALSE(screen.text());
    EXPECT_EQ(screen.columns(), 0);
}

// Offsets count cells, not bytes, row after row. With 10 columns, 12 is row 1, column 2, and 28 is
// row 2, column 8.
TEST(DosScreen, WritesFillsTextAndCells) {
    DosScreen screen = textScreen(10, 3);
    EXPECT_EQ(screen.apply(FillFrame{0, 30, {'.', 0x1F}}), Change::Cells);
    EXPECT_EQ(screen.apply(TextFrame{12, 0x4E, "abc"}), Change::Cells);
    // These two cells take offsets 28 and 29, the last of 30. Ending exactly at the screen's end
    // must still fit, which the damage count of 0 below confirms.
    EXPECT_EQ(screen.apply(CellsFrame{28, {{'X', 0x70}, {'Y', 0x8C}}}), Change::Cells);
    EXPECT_EQ(rowText(screen, 0), "..........");
    EXPECT_EQ(rowText(screen, 1), "..abc.....");
    EXPECT_EQ(rowText(screen, 2), "........XY");
    EXPECT_EQ(screen.cell(1, 2), (ScreenCell{'a', 0x4E}));
    EXPECT_EQ(screen.cell(2, 9), (ScreenCell{'Y', 0x8C}));
    EXPECT_EQ(screen.damage(), 0);
}

// A scroll and the rows it must leave. The frame's fields are the top and bottom row, both
// included, the count of rows, whether it goes down, and the cell that fills the rows coming in.
struct ScrollCase {
    const char* what;
    ScrollFrame frame;
    std::vector<std::string> rows;
};

class Scrolled : public ::testing::TestWithParam<ScrollCase> {};

// Each row starts with its own letters, so a failure shows which row went where. Rows are two
// cells wide, hence the offset of row * 2.
TEST_P(Scrolled, MovesTheRowsAndFillsThoseThatComeIn) {
    DosScreen screen = textScreen(2, 5);
    const char* lines[] = {"aa", "bb", "cc", "dd", "ee"};
    for (std::uint16_t row = 0; row < 5; ++row)
        screen.apply(TextFrame{static_cast<std::uint16_t>(row * 2), 7, lines[row]});
    EXPECT_EQ(screen.apply(GetParam().frame), Change::Cells);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(rowText(screen, row), GetParam().rows[static_cast<std::size_t>(row)]) << GetParam().what << " row " << row;
}

// In "a window up" rows 1 to 3 move by 2: "dd" goes from row 3 to row 1, rows 2 and 3 are filled,
// and "aa" and "ee" stay, being outside the window.
INSTANTIATE_TEST_SUITE_P(
    UpAndDown, Scrolled,
    ::testing::Values(ScrollCase{"all up by one", {0, 4, 1, false, {'-', 7}}, {"bb", "cc", "dd", "ee", "--"}},
                      ScrollCase{"all down by two", {0, 4, 2, true, {'-', 7}}, {"--", "--", "aa", "bb", "cc"}},
                      ScrollCase{"a window up", {1, 3, 2, false, {'-', 7}}, {"aa", "dd", "--", "--", "ee"}},
                      ScrollCase{"a window down", {1, 3, 1, true, {'-', 7}}, {"aa", "--", "bb", "cc", "ee"}}));

// The fields are row, column, first and last scan line. A frame with a hidden cursor is still a
// good frame.
TEST(DosScreen, KeepsTheCursorAndWhetherItShows) {
    DosScreen screen = textScreen(80, 25);
    EXPECT_EQ(screen.apply(CursorFrame{3, 4, 6, 7}), Change::Cursor);
    EXPECT_EQ(screen.cursor(), (DosCursor{3, 4, 6, 7, false}));
    // Three ways to hide it follow: bit 0x20 in the first line, a first line (8) below the last
    // (7), and a row (25) just past the last one (24).
    screen.apply(CursorFrame{3, 4, 0x20, 7});
    EXPECT_TRUE(screen.cursor().hidden);
    screen.apply(CursorFrame{3, 4, 8, 7});
    EXPECT_TRUE(screen.cursor().hidden);
    screen.apply(CursorFrame{25, 0, 6, 7});
    EXPECT_TRUE(screen.cursor().hidden);
    // Hiding must not stick: each frame decides anew, and the last cell of the screen still shows
    // its cursor.
    screen.apply(CursorFrame{24, 79, 0, 13});
    EXPECT_FALSE(screen.cursor().hidden);
}

// A frame that is well formed in itself but does not fit a screen of 10 by 3 cells.
struct DamageCase {
    const char* what;
    MirrorFrame frame;
};

class NotFitting : public ::testing::TestWithParam<DamageCase> {};

// A frame is taken whole or not at all. Text of two characters at offset 29 has room for its
// first, yet not even that one may be written, so the dots must all remain.
TEST_P(NotFitting, ChangesNothingAndIsCounted) {
    DosScreen screen = textScreen(10, 3);
    screen.apply(FillFrame{0, 30, {'.', 7}});
    EXPECT_EQ(screen.apply(GetParam().frame), Change::Damage) << GetParam().what;
    EXPECT_EQ(screen.damage(), 1);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(rowText(screen, row), "..........");
}

// Each case goes just over the edge of 30 cells or 3 rows: 25 + 6 and 29 + 2 end at 31, offset 30
// is the first one outside, and row 3 is one below the last.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, NotFitting,
    ::testing::Values(DamageCase{"fill past the end", FillFrame{25, 6, {'x', 7}}},
                      DamageCase{"text past the end", TextFrame{29, 7, "xy"}},
                      DamageCase{"cells past the end", CellsFrame{30, {{'x', 7}}}},
                      DamageCase{"scroll below the last row", ScrollFrame{0, 3, 1, false, {'x', 7}}}));

// With no grid there is nowhere to put even one cell at offset 0. The total of 2 also shows that
// the mode frame in between does not reset the count.
TEST(DosScreen, CountsCellsBeforeAnyModeAndInGraphicsAsDamage) {
    DosScreen screen;
    EXPECT_EQ(screen.apply(FillFrame{0, 1, {'x', 7}}), Change::Damage);
    screen.apply(ModeFrame{0x13, 40, 25, 0});
    EXPECT_EQ(screen.apply(TextFrame{0, 7, "x"}), Change::Damage);
    EXPECT_EQ(screen.damage(), 2);
}

}  // namespace
}  // namespace zr::test
