// A number as a screen item: on the next row when its text and one blank do not
// fit on the rest of the row, then the number text and one blank.
#include <gtest/gtest.h>

#include <string>

#include "console/PrintNumber.h"
#include "tests/doubles/TestRig.h"

namespace zr {
namespace {

class PrintNumberTest : public testing::Test {
protected:
    void SetUp() override { rig.screen.prepare(); }

    // Columns first..last (1-based) of a row.
    std::string cells(int row, int first, int last) const {
        return rig.row(row).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    }

    test::TestRig rig;
};

TEST_F(PrintNumberTest, AtColumn79ItStartsOnTheNextRow) {
    rig.screen.locate(5, 79);
    printNumber(rig.screen, 7);
    EXPECT_EQ(cells(5, 79, 80), "  ");
    EXPECT_EQ(cells(6, 1, 4), " 7  ");
    EXPECT_EQ(rig.screen.cursorRow(), 6);
    EXPECT_EQ(rig.screen.cursorColumn(), 4);
    EXPECT_EQ(rig.display.cell(6, 2).code, '7');
}

TEST_F(PrintNumberTest, AtColumn78ItFillsTheRowAndTheCursorWraps) {
    rig.screen.locate(5, 78);
    printNumber(rig.screen, 7);
    EXPECT_EQ(cells(5, 78, 80), " 7 ");
    EXPECT_EQ(rig.display.cell(5, 79).code, '7');
    EXPECT_EQ(rig.row(6), std::string(80, ' '));
    EXPECT_EQ(rig.screen.cursorRow(), 6);
    EXPECT_EQ(rig.screen.cursorColumn(), 1);
}

TEST_F(PrintNumberTest, NumbersInARowStandTwoBlanksApart) {
    rig.screen.locate(3, 1);
    printNumber(rig.screen, 27);
    printNumber(rig.screen, 64);
    printNumber(rig.screen, -1);
    EXPECT_EQ(cells(3, 1, 12), " 27  64 -1  ");
    EXPECT_EQ(rig.screen.cursorColumn(), 12);
    EXPECT_EQ(rig.screen.cursorRow(), 3);
}

TEST_F(PrintNumberTest, ALongNumberNearTheEndMovesWhole) {
    // -32768 and its blank need 7 columns; 6 are left at column 75.
    rig.screen.locate(2, 75);
    printNumber(rig.screen, -32768);
    EXPECT_EQ(cells(2, 75, 80), "      ");
    EXPECT_EQ(cells(3, 1, 7), "-32768 ");
    // From column 74 it just fits.
    rig.screen.locate(10, 74);
    printNumber(rig.screen, -32768);
    EXPECT_EQ(cells(10, 74, 80), "-32768 ");
    EXPECT_EQ(rig.screen.cursorRow(), 11);
    EXPECT_EQ(rig.screen.cursorColumn(), 1);
}

TEST_F(PrintNumberTest, OnTheLastScrollingRowTheLineEndScrolls) {
    rig.screen.locate(1, 1);
    rig.screen.printText("TOP");
    rig.screen.locate(24, 80);
    printNumber(rig.screen, 5);
    EXPECT_EQ(cells(1, 1, 3), "   ");  // row 1 scrolled away
    EXPECT_EQ(cells(24, 1, 3), " 5 ");
    EXPECT_EQ(rig.screen.cursorRow(), 24);
    EXPECT_EQ(rig.screen.cursorColumn(), 4);
}

}  // namespace
}  // namespace zr
