#include <gtest/gtest.h>

#include "tests/console/Console.h"
#include "tests/doubles/CaseNames.h"

namespace zr::test {
namespace {

// --- a text that does not fit starts on the next row; wrap at the last column; scrolling ---

struct FitCase {
    const char* name;
    int row, column, length;
    // Where the x's stand afterwards: up to two runs (row, first column, count).
    struct Run {
        int row, column, count;
    } runs[2];
    int cursorRow, cursorColumn;
};

class LineFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LineFit, PlacesTextAndCursor) {
    const FitCase& c = GetParam();
    Console con;
    con.screen.locate(c.row, c.column);
    con.screen.printText(std::string(static_cast<std::size_t>(c.length), 'x'));
    auto expected = con.blankRows();
    for (const auto& run : c.runs)
        if (run.count > 0) paint(expected, run.row, run.column, std::string(static_cast<std::size_t>(run.count), 'x'));
    EXPECT_EQ(con.display.rows(), expected) << con.display.dump();
    expectCursorAt(con, c.cursorRow, c.cursorColumn);
}

INSTANTIATE_TEST_SUITE_P(
    TextScreen, LineFit,
    ::testing::Values(
        FitCase{"fits_rest_of_row", 5, 31, 50, {{5, 31, 50}, {}}, 6, 1},
        FitCase{"one_longer_starts_next_row", 5, 31, 51, {{6, 1, 51}, {}}, 6, 52},
        FitCase{"full_row_from_column_1", 5, 1, 80, {{5, 1, 80}, {}}, 6, 1},
        FitCase{"longer_than_row_wraps", 5, 1, 81, {{5, 1, 80}, {6, 1, 1}}, 6, 2},
        FitCase{"longer_than_row_from_middle", 5, 71, 90, {{6, 1, 80}, {7, 1, 10}}, 7, 11},
        FitCase{"fits_on_row_24_scrolls", 24, 31, 50, {{23, 31, 50}, {}}, 24, 1},
        FitCase{"fits_on_row_25_keeps_row_25", 25, 31, 50, {{25, 31, 50}, {}}, 24, 1},
        FitCase{"one_longer_on_row_24_scrolls_first", 24, 31, 51, {{24, 1, 51}, {}}, 24, 52},
        FitCase{"one_longer_on_row_25", 25, 31, 51, {{24, 1, 51}, {}}, 24, 52},
        FitCase{"empty_text_at_last_column", 5, 80, 0, {{}, {}}, 5, 80},
        FitCase{"one_byte_at_last_column", 5, 80, 1, {{5, 80, 1}, {}}, 6, 1}),
    CaseName());

class LineEndScroll : public ::testing::TestWithParam<int> {};

TEST_P(LineEndScroll, OnlyRowsOneToTwentyFourMove) {
    Console con;
    con.labelRows();
    con.screen.locate(GetParam(), 30);
    con.screen.endLine();
    auto expected = con.blankRows();
    for (int r = 1; r <= 22; ++r) paint(expected, r, 1, "row " + std::to_string(r + 1));
    paint(expected, 23, 1, "row 24");
    paint(expected, 25, 1, "row 25");
    EXPECT_EQ(con.display.rows(), expected) << con.display.dump();
    expectCursorAt(con, 24, 1);
}

INSTANTIATE_TEST_SUITE_P(TextScreen, LineEndScroll, ::testing::Values(24, 25), PrintedName());

TEST(TextScreen, LineEndAboveRow24MovesDownWithoutScrolling) {
    Console con;
    con.labelRows();
    const auto before = con.display.rows();
    con.screen.locate(23, 30);
    con.screen.endLine();
    EXPECT_EQ(con.display.rows(), before);
    expectCursorAt(con, 24, 1);
}

TEST(TextScreen, FullRowWithLineEndLeavesBlankRow) {
    Console con;
    con.screen.locate(5, 1);
    con.screen.printText(std::string(80, 'x'));
    con.screen.endLine();
    auto expected = con.blankRows();
    paint(expected, 5, 1, std::string(80, 'x'));
    EXPECT_EQ(con.display.rows(), expected);
    expectCursorAt(con, 7, 1);
}

TEST(TextScreen, ByteThirteenThenLineEndMovesTwoRows) {
    Console con;
    con.screen.locate(5, 10);
    con.screen.printText("\r");
    con.screen.endLine();
    expectCursorAt(con, 7, 1);
    EXPECT_EQ(con.display.rows(), con.blankRows());
}

TEST(TextScreen, EmptyTextWithLineEndIsAnEmptyLineEnd) {
    Console con;
    con.screen.locate(5, 10);
    con.screen.printText("");
    con.screen.endLine();
    expectCursorAt(con, 6, 1);
}

// --- what each byte written does ---------------------------------------------------

struct TabCase {
    int column;
    int firstBlank, lastBlank;
    int cursorRow, cursorColumn;
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << "from column " << c.column; }

class Tab : public ::testing::TestWithParam<TabCase> {};

TEST_P(Tab, WritesBlanksToNextStop) {
    const TabCase& c = GetParam();
    Console con;
    con.screen.locate(3, 1);
    con.screen.printText(std::string(80, '.'));
    con.screen.locate(3, c.column);
    con.screen.printText("\t");
    auto expected = con.blankRows();
    std::string row3(80, '.');
    row3.replace(static_cast<std::size_t>(c.firstBlank - 1), static_cast<std::size_t>(c.lastBlank - c.firstBlank + 1),
                 std::string(static_cast<std::size_t>(c.lastBlank - c.firstBlank + 1), ' '));
    paint(expected, 3, 1, row3);
    EXPECT_EQ(con.display.rows(), expected);
    for (int col = c.firstBlank; col <= c.lastBlank; ++col) EXPECT_EQ(con.display.cell(3, col).code, ' ') << col;
    expectCursorAt(con, c.cursorRow, c.cursorColumn);
}

INSTANTIATE_TEST_SUITE_P(TextScreen, Tab,
                         ::testing::Values(TabCase{59, 59, 64, 3, 65}, TabCase{1, 1, 8, 3, 9}, TabCase{9, 9, 16, 3, 17},
                                           TabCase{72, 72, 72, 3, 73}, TabCase{73, 73, 80, 4, 1}),
                         PrintedName());

class WrittenByte : public ::testing::TestWithParam<int> {};

TEST_P(WrittenByte, IsWrittenAsACharacter) {
    Console con;
    con.screen.locate(4, 10);
    con.screen.printText(oneByte(GetParam()));
    EXPECT_EQ(con.display.cell(4, 10).code, GetParam());
    EXPECT_EQ(con.display.cell(4, 10).attr, TextScreen::kTextAttribute);
    expectCursorAt(con, 4, 11);
}

INSTANTIATE_TEST_SUITE_P(TextScreen, WrittenByte, ::testing::Values(0, 8, 11, 30, 31, 32, 65, 127, 128, 255),
                         PrintedName());

TEST(TextScreen, ExtendedKeyEchoShowsBlankCellThenItsScanCode) {
    Console con;
    con.screen.locate(10, 58);
    con.screen.printText(Bytes("\0s", 2));
    EXPECT_EQ(con.display.row(10).substr(57, 2), " s");
    expectCursorAt(con, 10, 60);
}

struct MoveCase {
    int row, column, byte;
    int cursorRow, cursorColumn;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << "byte " << c.byte << " at row " << c.row << " column " << c.column;
}

class CursorByte : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorByte, MovesWithoutWriting) {
    const MoveCase& c = GetParam();
    Console con;
    con.screen.locate(c.row, c.column);
    const int operations = con.display.operations();
    con.screen.printText(oneByte(c.byte));
    EXPECT_EQ(con.display.operations(), operations) << "nothing is written";
    expectCursorAt(con, c.cursorRow, c.cursorColumn);
}

INSTANTIATE_TEST_SUITE_P(TextScreen, CursorByte,
                         ::testing::Values(MoveCase{5, 10, 28, 5, 11}, MoveCase{5, 80, 28, 6, 1}, MoveCase{5, 10, 29, 5, 9},
                                           MoveCase{5, 1, 29, 4, 80}, MoveCase{1, 1, 29, 1, 1},
                                           MoveCase{25, 1, 29, 24, 80}, MoveCase{5, 10, 10, 6, 1},
                                           MoveCase{5, 10, 13, 6, 1}),
                         PrintedName());

TEST(TextScreen, RightMoveAtLastColumnOfRow24Scrolls) {
    Console con;
    con.labelRows();
    con.screen.locate(24, 80);
    con.screen.printText("\x1c");
    EXPECT_EQ(con.display.row(23).substr(0, 6), "row 24");
    EXPECT_EQ(con.display.row(24), std::string(80, ' '));
    EXPECT_EQ(con.display.row(25).substr(0, 6), "row 25");
    expectCursorAt(con, 24, 1);
}

TEST(TextScreen, FormFeedClearsTheScreen) {
    Console con;
    con.labelRows();
    con.screen.locate(12, 40);
    con.screen.printText("ab\x0c" "c");
    auto expected = con.blankRows();
    paint(expected, 1, 1, "c");
    EXPECT_EQ(con.display.rows(), expected);
    expectCursorAt(con, 1, 2);
}

// --- the beep ---------------------------------------------------------------------

TEST(TextScreen, BeepSoundsWithoutWritingOrMoving) {
    Console con;
    con.screen.locate(5, 10);
    const int operations = con.display.operations();
    con.screen.printText("\a");
    EXPECT_EQ(con.display.tones(), 1);
    EXPECT_EQ(con.display.operations(), operations);
    expectCursorAt(con, 5, 10);
    EXPECT_TRUE(con.clock.pauses().empty()) << "a first beep never waits";
}

struct BeepCase {
    const char* name;
    int gapMilliseconds;  // time between the two beeps
    bool breakBetween;
    int spacingPauses;
    int waitedMilliseconds;  // clock time spent inside the second beep
};

class BeepSpacing : public ::testing::TestWithParam<BeepCase> {};

TEST_P(BeepSpacing, SecondBeepWaitsForTheFirst) {
    const BeepCase& c = GetParam();
    Console con;
    con.screen.printText("\a");
    con.clock.advance(std::chrono::milliseconds(c.gapMilliseconds));
    if (c.breakBetween) con.keys.injectBreak();
    const auto before = con.clock.now();
    con.screen.printText("\a");
    EXPECT_EQ(con.display.tones(), 2);
    EXPECT_EQ(con.clock.count("beep spacing"), c.spacingPauses);
    EXPECT_EQ(con.clock.now() - before, std::chrono::milliseconds(c.waitedMilliseconds));
}

INSTANTIATE_TEST_SUITE_P(TextScreen, BeepSpacing,
                         ::testing::Values(BeepCase{"at_once", 0, false, 1, 220}, BeepCase{"while_sounding", 100, false, 1, 120},
                                           BeepCase{"after_the_end", 220, false, 0, 0},
                                           BeepCase{"silenced_by_break", 100, true, 0, 0}),
                         CaseName());

TEST(TextScreen, ACtrlBreakDuringTheWaitForABeepEndsTheWaitAndIsReported) {
    using std::chrono::milliseconds;
    Console con;
    con.screen.printText("\a");
    con.clock.advance(milliseconds(100));
    // The break comes 30 ms into the 120 ms left of the first beep.
    con.clock.breakDuring = [&con](const Delay&) {
        con.keys.injectBreak();
        return std::optional<std::chrono::microseconds>(milliseconds(30));
    };
    const auto before = con.clock.now();
    con.screen.printText("\a");
    EXPECT_EQ(con.clock.now() - before, milliseconds(30));
    EXPECT_EQ(con.display.tones(), 2);
    EXPECT_EQ(polled(con.keyboard), Bytes("\x03"));
    // The second beep sounds in full: a third waits for all of it.
    con.clock.breakDuring = nullptr;
    const auto third = con.clock.now();
    con.screen.printText("\a");
    EXPECT_EQ(con.clock.now() - third, milliseconds(220));
}

TEST(TextScreen, BeepsInOneTextAreSpacedOneAfterTheOther) {
    Console con;
    const auto start = con.clock.now();
    con.screen.printText("\a\a\a");
    EXPECT_EQ(con.display.tones(), 3);
    EXPECT_EQ(con.clock.count("beep spacing"), 2);
    EXPECT_EQ(con.clock.now() - start, std::chrono::milliseconds(440));
}

// --- printBlanks ------------------------------------------------------------------

struct BlanksCase {
    int column, count;
    int blanks;  // blanks written from the column on
    int cursorRow, cursorColumn;
};

void PrintTo(const BlanksCase& c, std::ostream* out) { *out << c.count << " from column " << c.column; }

class Blanks : public ::testing::TestWithParam<BlanksCase> {};

TEST_P(Blanks, WritesCountModuloWidth) {
    const BlanksCase& c = GetParam();
    Console con;
    con.screen.locate(3, 1);
    con.screen.printText(std::string(160, '.'));  // rows 3 and 4
    con.screen.locate(3, c.column);
    const int operations = con.display.operations();
    con.screen.printBlanks(c.count);
    EXPECT_EQ(con.display.operations() - operations, c.blanks);
    std::string rows34(160, '.');
    rows34.replace(static_cast<std::size_t>(c.column - 1), static_cast<std::size_t>(c.blanks),
                   std::string(static_cast<std::size_t>(c.blanks), ' '));
    EXPECT_EQ(con.display.row(3) + con.display.row(4), rows34);
    expectCursorAt(con, c.cursorRow, c.cursorColumn);
}

INSTANTIATE_TEST_SUITE_P(TextScreen, Blanks,
                         ::testing::Values(BlanksCase{1, 80, 0, 3, 1}, BlanksCase{1, 81, 1, 3, 2}, BlanksCase{10, 68, 68, 3, 78},
                                           BlanksCase{40, 34, 34, 3, 74}, BlanksCase{60, 30, 30, 4, 10},
                                           BlanksCase{5, 0, 0, 3, 5}, BlanksCase{5, -3, 0, 3, 5},
                                           BlanksCase{5, 160, 0, 3, 5}, BlanksCase{5, 241, 1, 3, 6}),
                         PrintedName());

TEST(TextScreen, BlanksIgnoreTheLineFitRule) {
    Console con;
    con.screen.locate(3, 75);
    con.screen.printBlanks(10);
    expectCursorAt(con, 4, 5);
}

// --- locate and setCursor ---------------------------------------------------------

struct Look {
    int row, column;
    bool visible;
    int startLine, stopLine;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "(" << l.row << "," << l.column << (l.visible ? " shown " : " hidden ") << l.startLine << "-"
              << l.stopLine << ")";
}

Look screenLook(const Console& c) {
    return {c.screen.cursorRow(), c.screen.cursorColumn(), c.screen.cursorVisible(), c.screen.cursorStartLine(),
            c.screen.cursorStopLine()};
}

Look displayLook(const Console& c) {
    return {c.display.cursorRow(), c.display.cursorColumn(), c.display.cursorVisible(), c.display.cursorStartLine(),
            c.display.cursorStopLine()};
}

struct RefusedCase {
    const char* name;
    CursorRequest request;
    bool keyLineShown;
};

class RefusedCursor : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCursor, FailsWithCode5AndChangesNothing) {
    const RefusedCase& c = GetParam();
    Console con;
    con.screen.setCursor({.row = 7, .column = 33, .visible = 1, .startLine = 2, .stopLine = 9});
    con.keyboard.setKeyLineVisible(c.keyLineShown);
    const Look look{7, 33, true, 2, 9};
    const auto rows = con.display.rows();
    const int operations = con.display.operations();
    expectIllegalCall([&] { con.screen.setCursor(c.request); });
    EXPECT_EQ(screenLook(con), look);
    EXPECT_EQ(displayLook(con), look);
    EXPECT_EQ(con.display.rows(), rows);
    EXPECT_EQ(con.display.operations(), operations);
}

INSTANTIATE_TEST_SUITE_P(
    TextScreen, RefusedCursor,
    ::testing::Values(RefusedCase{"row_0", {.row = 0, .column = 1}, false},
                      RefusedCase{"row_26", {.row = 26, .column = 1}, false},
                      RefusedCase{"row_256", {.row = 256, .column = 1}, false},
                      RefusedCase{"row_negative", {.row = -1, .column = 1}, false},
                      RefusedCase{"column_0", {.row = 1, .column = 0}, false},
                      RefusedCase{"column_81", {.row = 1, .column = 81}, false},
                      RefusedCase{"row_25_with_key_line_shown", {.row = 25, .column = 1}, true},
                      RefusedCase{"start_32", {.visible = 1, .startLine = 32, .stopLine = 7}, false},
                      RefusedCase{"stop_32", {.stopLine = 32}, false},
                      RefusedCase{"visible_256", {.row = 1, .column = 1, .visible = 256}, false},
                      RefusedCase{"visible_negative", {.visible = -1}, false},
                      RefusedCase{"good_position_bad_shape", {.row = 1, .column = 1, .visible = 0, .startLine = 40}, false}),
    CaseName());

TEST(TextScreen, LocateAcceptsRow25WhileKeyLineHiddenAndRow24WhileShown) {
    Console con;
    con.screen.locate(25, 80);
    expectCursorAt(con, 25, 80);
    con.keyboard.setKeyLineVisible(true);
    con.screen.locate(24, 1);
    expectCursorAt(con, 24, 1);
}

TEST(TextScreen, SetCursorStoresAndShowsTheShape) {
    Console con;
    con.screen.setCursor({.row = 10, .column = 1, .visible = 1, .startLine = 1, .stopLine = 31});
    EXPECT_EQ(screenLook(con), (Look{10, 1, true, 1, 31}));
    EXPECT_EQ(displayLook(con), (Look{10, 1, true, 1, 31})) << "values reach the display unchanged";

    con.screen.setCursor({.row = 25, .column = 40, .visible = 0});  // hidden, shape kept
    EXPECT_EQ(displayLook(con), (Look{25, 40, false, 1, 31}));
    con.screen.setCursor({.visible = 1});  // shown, position and shape kept
    EXPECT_EQ(displayLook(con), (Look{25, 40, true, 1, 31}));
    EXPECT_EQ(screenLook(con), (Look{25, 40, true, 1, 31}));
}

TEST(TextScreen, PlainLocateLeavesTheCursorLookAlone) {
    Console con;
    con.screen.setCursor({.visible = 1, .startLine = 1, .stopLine = 31});
    con.display.setCursorShape(false, 3, 4);  // a look the screen did not set
    con.screen.locate(12, 12);
    EXPECT_EQ(displayLook(con), (Look{12, 12, false, 3, 4}));
}

// --- clearScreen, setWidth, prepare -----------------------------------------------

TEST(TextScreen, ClearScreenBlanksAllRowsKeepsLookAndRedrawsKeyLine) {
    Console con;
    con.labelRows();
    con.screen.setCursor({.row = 9, .column = 9, .visible = 1, .startLine = 1, .stopLine = 31});
    con.keyboard.bindFunctionKey(1, "1");
    con.keyboard.setKeyLineVisible(true);
    con.screen.clearScreen();
    auto expected = con.blankRows();
    paint(expected, 25, 1, "11      2       3       4       5       6       7       8       9       0       ");
    EXPECT_EQ(con.display.rows(), expected);
    EXPECT_EQ(displayLook(con), (Look{1, 1, true, 1, 31}));
}

struct WidthCase {
    const char* name;
    bool monochrome;
    int columns;
    bool fails;
    int widthAfter;
    bool switched;
};

class SetWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(SetWidth, FollowsItsSteps) {
    const WidthCase& c = GetParam();
    Console con(80, c.monochrome);
    con.labelRows();
    con.screen.locate(12, 30);
    const auto rows = con.display.rows();
    if (c.fails)
        expectIllegalCall([&] { con.screen.setWidth(c.columns); });
    else
        con.screen.setWidth(c.columns);
    EXPECT_EQ(con.screen.width(), c.widthAfter);
    EXPECT_EQ(con.display.columns(), c.widthAfter);
    EXPECT_EQ(con.display.modeSwitches(), c.switched ? 1 : 0);
    if (c.switched) {
        EXPECT_EQ(con.display.rows(), con.blankRows());
        expectCursorAt(con, 1, 1);
    } else {
        EXPECT_EQ(con.display.rows(), rows) << "nothing cleared";
        expectCursorAt(con, 12, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(TextScreen, SetWidth,
                         ::testing::Values(WidthCase{"same_width", false, 80, false, 80, false},
                                           WidthCase{"to_40", false, 40, false, 40, true},
                                           WidthCase{"unknown_width", false, 50, true, 80, false},
                                           WidthCase{"above_255", false, 256, true, 80, false},
                                           WidthCase{"negative", false, -1, true, 80, false},
                                           WidthCase{"monochrome_stays_80", true, 40, false, 80, false},
                                           WidthCase{"monochrome_unknown_width", true, 50, true, 80, false}),
                         CaseName());

TEST(TextScreen, WidthFortyWrapsAtColumnFortyAndShowsFiveLabels) {
    Console con;
    con.keyboard.setKeyLineVisible(true);
    con.screen.setWidth(40);
    EXPECT_EQ(con.display.row(25), "1       2       3       4       5       ");
    con.screen.printText(std::string(41, 'x'));
    EXPECT_EQ(con.display.row(1), std::string(40, 'x'));
    expectCursorAt(con, 2, 2);
    expectIllegalCall([&] { con.screen.locate(1, 41); });
    con.screen.setWidth(80);
    EXPECT_EQ(con.display.columns(), 80);
    EXPECT_EQ(con.display.row(25).substr(64), "9       0       ");
}

struct PrepareCase {
    const char* name;
    int columns;
    bool monochrome;
    int startLine, stopLine;
};

class Prepare : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(Prepare, SetsTheMatchingTextModeAndHidesCursorAndKeyLine) {
    const PrepareCase& c = GetParam();
    Console con(c.columns, c.monochrome);
    con.keyLine.texts[0] = "1";
    con.keyLine.shown = true;
    con.display.writeCell(0, 0, 'x', 7);
    con.display.writeCell(24, 0, 'x', 7);
    con.screen.prepare();
    EXPECT_EQ(con.screen.width(), c.columns);
    EXPECT_EQ(con.display.columns(), c.columns);
    EXPECT_EQ(con.display.modeSwitches(), 1);
    EXPECT_FALSE(con.screen.keyLineShown());
    EXPECT_EQ(con.display.rows(), con.blankRows());
    EXPECT_EQ(screenLook(con), (Look{1, 1, false, c.startLine, c.stopLine}));
    EXPECT_EQ(displayLook(con), (Look{1, 1, false, c.startLine, c.stopLine}));
}

INSTANTIATE_TEST_SUITE_P(TextScreen, Prepare,
                         ::testing::Values(PrepareCase{"colour_80", 80, false, 6, 7}, PrepareCase{"colour_40", 40, false, 6, 7},
                                           PrepareCase{"monochrome", 80, true, 11, 12}),
                         CaseName());

}  // namespace
}  // namespace zr::test
