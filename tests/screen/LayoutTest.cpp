// The configuration screen as drawn from the record: header, labels, current
// values, the code block with its field markers, the colour block, the help lines.
#include <gtest/gtest.h>

#include "screen/Layout.h"
#include "tests/screen/GoldenScreens.h"
#include "tests/screen/ScreenRig.h"

namespace zr::test {
namespace {

// Entry 4 sits on row 7, yet the cursor ends there although labels and markers stand as far down
// as row 21. The code lists are therefore written after the fixed text, and the test of long lists
// below depends on that order.
TEST(DrawConfigScreen, ShowsTheDefaultConfiguration) {
    ScreenRig rig;
    drawConfigScreen(rig.run);
    // The cursor is left where the (empty) codes of entry 4 would start.
    expectScreen(rig, kDefaultScreen, {7, 55});
}

// The start and stop lines belong to the drawing as well, so a change of the cursor shape in
// drawConfigScreen has to be repeated here.
TEST(DrawConfigScreen, MakesTheCursorATallBlock) {
    ScreenRig rig;
    // ASSERT ends the test here if the cursor is already on, because the check after the drawing
    // would then prove nothing.
    ASSERT_FALSE(rig.display.cursorVisible()) << "the console starts with the cursor hidden";
    drawConfigScreen(rig.run);
    EXPECT_TRUE(rig.display.cursorVisible());
    EXPECT_EQ(rig.display.cursorStartLine(), 1);
    EXPECT_EQ(rig.display.cursorStopLine(), 31);
}

TEST(DrawConfigScreen, LongCodeListsRunOverTheLabelsToTheirRight) {
    ScreenRig rig;
    // A code takes its digits plus a blank on either side, so 27 fills 4 columns and 200 fills 5.
    // Ten codes from column 13 reach column 52 and cover the "COL" of COLOR #1, which starts at
    // column 50. Eight codes from column 19 reach column 50 and leave only "AL =" of PRINT NORMAL.
    rig.run.state.record.entries = {
        std::string(10, '\x1b'),      // ten codes 27: 40 columns from column 13
        "\x0c",
        std::string(8, '\x0f'),       // eight codes 15: 32 columns from column 19
        std::string(7, '\xc8'),       // seven codes 200 from column 55: wraps to row 8
        "3",                          // a colour typed by hand into the file
        " 0", "Y", "N"};
    // Five codes 200 fill columns 55 to 79 of row 7. The sixth needs 5 columns and moves to row 8
    // whole, not split at the edge. Two codes there cover columns 1 to 10, hence the cursor at
    // column 11. The colour "3" has no leading blank in the record and so stands directly after
    // its equals sign.
    drawConfigScreen(rig.run);
    //                     1         2         3         4         5         6         7         8
    //            12345678901234567890123456789012345678901234567890123456789012345678901234567890
    const std::vector<std::string> expected = {
        /*  1 */ "                      KESTRAVOLINDRUM SYSTEM CONFIGURATION",
        /*  2 */ "",
        /*  3 */ "  Esc to exit",
        /*  4 */ "",
        /*  5 */ "PRINT INIT = 27  27  27  27  27  27  27  27  27  27 OR #1 =3    COLOR #2 = 0",
        /*  6 */ "PRINT TOF  = 12",
        /*  7 */ "PRINT COMPRESSED = 15  15  15  15  15  15  15  15 AL = 200  200  200  200  200",
        /*  8 */ " 200  200 = Y      XAL BRAND PC? = N",
        /*  9 */ "",
        /* 10 */ "PRINTER CONTROL CODES",
        /* 11 */ "         PRINTER INITIALIZATION ________________________",
        /* 12 */ "         PRINTER TOP OF FORM    ____________",
        /* 13 */ "         NORMAL TO COMPRESSED   ____________________",
        /* 14 */ "         COMPRESSED TO NORMAL   ____________________",
        /* 15 */ "",
        /* 16 */ "",
        /* 17 */ "",
        /* 18 */ "",
        /* 19 */ "COLOR SELECTION WITH COLOR ON",
        /* 20 */ "         COLOR #1 (0-7) _                    COLOR ON (Y/N)? _",
        /* 21 */ "         COLOR #2 (0-7) _                XAL BRAND PC (Y/N)? _",
        /* 22 */ "",
        /* 23 */ "",
        /* 24 */ "",
        /* 25 */ "",
    };
    // The last two codes of entry 4 did not fit on row 7 and went on at row 8.
    expectScreen(rig, expected, {8, 11});
}

// Entry 2 is the one that differs visibly from the default screen: its 12 on row 6 must be gone,
// with no 0 or other filler in its place.
TEST(DrawConfigScreen, EmptyCodeEntriesShowNothingAfterTheirLabels) {
    ScreenRig rig;
    rig.run.state.record.entries = {"", "", "", "", " 7", " 0", "N", "Y"};
    drawConfigScreen(rig.run);
    EXPECT_EQ(trimmed(rig.row(5)), "PRINT INIT =                                     COLOR #1 = 7   COLOR #2 = 0");
    EXPECT_EQ(trimmed(rig.row(6)), "PRINT TOF  =");
    EXPECT_EQ(trimmed(rig.row(7)), "PRINT COMPRESSED =                      PRINT NORMAL =");
}

// Empty entries print nothing, so they can't overwrite what an earlier drawing left. The 12 on row
// 6 disappears on the second pass only because the screen is cleared first, and the text on row 23
// goes for the same reason.
TEST(DrawConfigScreen, DrawingAgainShowsTheRecordAsItIsThen) {
    ScreenRig rig;
    rig.screen.locate(23, 1);
    rig.screen.printText("left over from before");
    drawConfigScreen(rig.run);
    rig.run.state.record.entries = {"\x1b", "", "", "", " 3", " 1", "Y", "N"};
    drawConfigScreen(rig.run);
    EXPECT_EQ(trimmed(rig.row(5)), "PRINT INIT = 27                                  COLOR #1 = 3   COLOR #2 = 1");
    EXPECT_EQ(trimmed(rig.row(6)), "PRINT TOF  =");
    EXPECT_EQ(trimmed(rig.row(8)), "COLOR ON? = Y      XAL BRAND PC? = N");
    EXPECT_EQ(trimmed(rig.row(23)), "");
}

// An odd length loses the half column: 35 gives 40 - 17.5 = 22.5, cut to 22, the same as for 36.
// Halving the length in integers first would give 40 - 17 = 23 and shift odd captions by one
// column.
TEST(CenterText, PutsTheBlanksOfHalfTheWidthLessHalfTheLength) {
    ScreenRig rig;
    struct Case {
        int length;
        int blanks;
    };
    for (const Case c : {Case{0, 40}, Case{1, 39}, Case{35, 22}, Case{36, 22}, Case{79, 0}, Case{80, 0}}) {
        const std::string caption(static_cast<std::size_t>(c.length), 'x');
        EXPECT_EQ(centerText(rig.run, caption), std::string(static_cast<std::size_t>(c.blanks), ' ') + caption)
            << "caption of " << c.length;
    }
    // At 81 characters the formula would go below zero. The caption must come back unchanged,
    // neither cut nor padded.
    const std::string tooWide(81, 'x');
    EXPECT_EQ(centerText(rig.run, tooWide), tooWide);
}

// ONE and FOUR both get 38 blanks, since 40 - 1.5 is cut to 38 and 40 - 2 is 38. The empty third
// caption leaves row 3 with nothing but the Esc label.
TEST(DrawHeader, CentresThreeCaptionsAndShowsTheEscLabelOnRowThree) {
    ScreenRig rig;
    rig.screen.printText("old text");
    drawHeader(rig.run, "ONE", "FOUR", "");
    // Compared untrimmed over all 80 columns (38 + 3 + 39), so that leftovers on either side of
    // the caption would show.
    EXPECT_EQ(rig.row(1), std::string(38, ' ') + "ONE" + std::string(39, ' '));
    EXPECT_EQ(trimmed(rig.row(2)), std::string(38, ' ') + "FOUR");
    EXPECT_EQ(trimmed(rig.row(3)), "  Esc to exit");
    EXPECT_EQ(trimmed(rig.row(4)), "");
    EXPECT_EQ(cursorOf(rig), (Cursor{4, 1}));
}

// Each line begins with 14 blanks, which puts its text at column 15.
const std::string kHelp16 = "              TYPE ASCII VALUE IN DECIMAL. IF MULTIPLE CODES ARE REQUIRED";
const std::string kHelp17 = "              THEN SEPARATE WITH A SPACE. (ASCII 10 & 13 are invalid)";

// The first call leaves the cursor on row 18, so the second one must place itself on row 16 again;
// text that merely went on from the cursor would spill onto row 18.
TEST(CodeHelp, StandsOnRowsSixteenAndSeventeenFromColumnFifteen) {
    ScreenRig rig;
    drawConfigScreen(rig.run);
    showCodeHelp(rig.run);
    showCodeHelp(rig.run);  // twice in a row: the same two lines
    EXPECT_EQ(trimmed(rig.row(16)), kHelp16);
    EXPECT_EQ(trimmed(rig.row(17)), kHelp17);
    EXPECT_EQ(cursorOf(rig), (Cursor{18, 1}));
    for (int r : {15, 18}) EXPECT_EQ(trimmed(rig.row(r)), "") << "row " << r;
}

// Filling the rows with # first shows the exact reach of both calls: neither may touch columns 1
// to 9 or 78 and 79. The longer help line ends at column 73, inside the blanked range.
TEST(CodeHelp, ClearingBlanksColumnsTenToSeventySevenOnly) {
    ScreenRig rig;
    for (int r : {16, 17}) {
        rig.screen.locate(r, 1);
        rig.screen.printText(std::string(79, '#'));
    }
    showCodeHelp(rig.run);
    clearCodeHelp(rig.run);
    // 9 + 68 = 77 is the last blanked column. The cursor then stays behind it at column 78, with
    // no move to a new line.
    const std::string cleared = std::string(9, '#') + std::string(68, ' ') + "##";
    EXPECT_EQ(trimmed(rig.row(16)), cleared);
    EXPECT_EQ(trimmed(rig.row(17)), cleared);
    EXPECT_EQ(cursorOf(rig), (Cursor{17, 78}));
}

}  // namespace
}  // namespace zr::test
