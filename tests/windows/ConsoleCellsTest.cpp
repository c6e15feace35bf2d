// The screen's cells as the console holds them: the character of each PC code, the
// attribute as it is, and the one rectangle that changed since the last write;
// and the console's cursor size for the PC's cursor shapes.
#include <gtest/gtest.h>

#include <string>

#include "windows/ConsoleCells.h"
#include "windows/ConsoleCursor.h"

namespace zr {
namespace {

TEST(ConsoleCellsTest, ACellShowsTheCodePage437CharacterWithThePcAttribute) {
    struct Case {
        std::uint8_t code;
        wchar_t character;
    };
    for (const Case c : {Case{0, L' '}, Case{'A', L'A'}, Case{1, L'\u263A'}, Case{176, L'\u2591'},
                         Case{130, L'\u00E9'}, Case{255, L'\u00A0'}}) {
        const CHAR_INFO cell = consoleCell(c.code, 0x1E);
        EXPECT_EQ(cell.Char.UnicodeChar, c.character) << int(c.code);
        // Yellow on blue: the PC's attribute bits are the console's.
        EXPECT_EQ(cell.Attributes, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE);
    }
}

TEST(ConsoleCellsTest, WhatChangedIsOneRectangleTakenOnce) {
    ConsoleCells cells;
    EXPECT_FALSE(cells.takeChanged());
    cells.set(3, 10, 'X', 7);
    cells.set(5, 2, 'Y', 7);
    EXPECT_EQ(cells.takeChanged(), (CellRect{3, 2, 5, 10}));
    EXPECT_FALSE(cells.takeChanged());
    cells.set(25, 0, 'Z', 7);  // outside the screen: nothing
    EXPECT_FALSE(cells.takeChanged());
    cells.touchAll();
    EXPECT_EQ(cells.takeChanged(), (CellRect{0, 0, 24, 79}));
}

TEST(ConsoleCellsTest, ScrollingMovesTheRowsUpAndBlanksTheLastWithTheAttribute) {
    ConsoleCells cells;
    cells.set(0, 0, 'a', 7);
    cells.set(1, 0, 'b', 7);
    cells.set(23, 79, 'c', 7);
    cells.set(24, 0, 'f', 7);
    cells.takeChanged();
    cells.scrollUp(0, 0, 23, 79, 0x17);
    EXPECT_EQ(cells.at(0, 0).Char.UnicodeChar, L'b');
    EXPECT_EQ(cells.at(22, 79).Char.UnicodeChar, L'c');
    EXPECT_EQ(cells.at(23, 79).Char.UnicodeChar, L' ');
    EXPECT_EQ(cells.at(23, 79).Attributes, 0x17);
    EXPECT_EQ(cells.at(24, 0).Char.UnicodeChar, L'f');  // below the region: kept
    EXPECT_EQ(cells.takeChanged(), (CellRect{0, 0, 23, 79}));
}

TEST(ConsoleCellsTest, FillingBlanksTheRectangleOnly) {
    ConsoleCells cells;
    for (int col = 0; col < 80; ++col) cells.set(24, col, 'k', 0x70);
    cells.takeChanged();
    cells.fill(24, 8, 24, 15, 7);
    EXPECT_EQ(cells.at(24, 7).Char.UnicodeChar, L'k');
    EXPECT_EQ(cells.at(24, 8).Char.UnicodeChar, L' ');
    EXPECT_EQ(cells.at(24, 8).Attributes, 7);
    EXPECT_EQ(cells.at(24, 16).Char.UnicodeChar, L'k');
    EXPECT_EQ(cells.takeChanged(), (CellRect{24, 8, 24, 15}));
}

TEST(ConsoleCursorTest, ThePcShapeAsAPartOfTheCell) {
    struct Case {
        int start, stop, percent;
    };
    for (const Case c : {Case{6, 7, 25},    // the colour display's underline
                         Case{1, 31, 87},   // the tall block of the configuration screen
                         Case{0, 7, 100},   // the whole cell
                         Case{7, 7, 12},    // one line
                         Case{5, 2, 100},   // wrapping round
                         Case{11, 12, 1},   // the monochrome shape: below the colour cell
                         Case{0, 0, 12}}) {
        EXPECT_EQ(cursorPercent(c.start, c.stop), c.percent) << c.start << ".." << c.stop;
    }
}

}  // namespace
}  // namespace zr
