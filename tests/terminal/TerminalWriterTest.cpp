// The bytes the terminal gets for the display's cells: the first frame is the
// screen and nothing else, later frames only what changed, and the hand-back leaves
// the cursor below the last screen with the user's own cursor shape. The terminal
// here is described as xterm describes itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "terminal/TerminalWriter.h"

namespace zr::test {
namespace {

using Cell = TerminalGrid::Cell;

// Fixed strings keep the expected bytes independent of the terminfo entries installed. In
// cursorAddress, %i adds one to both parameters, so the 0-based cell 9, 19 becomes "\x1b[10;20H".
TerminalDescription xterm() {
    TerminalDescription d;
    d.name = "xterm-256color";
    d.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
    d.clearScreen = "\x1b[H\x1b[2J";
    d.clearToLineEnd = "\x1b[K";
    d.plainAttributes = "\x1b(B\x1b[m";
    d.reverse = "\x1b[7m";
    d.bold = "\x1b[1m";
    d.blink = "\x1b[5m";
    // Colours below 8 become 30 to 37, those from 8 to 15 become 90 to 97, and higher ones use the
    // 38;5 form. Colour 7 thus gives "\x1b[37m".
    d.foreground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    d.background = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    d.hideCursor = "\x1b[?25l";
    d.showCursor = "\x1b[?12l\x1b[?25h";
    d.cursorShape = "\x1b[%p1%d q";
    d.cursorShapeReset = "\x1b[2 q";
    d.autoMarginsOff = "\x1b[?7l";
    d.autoMarginsOn = "\x1b[?7h";
    d.audibleBell = "\a";
    d.autoMargins = true;
    d.deferredWrap = true;
    d.colours = 256;
    return d;
}

// These repeat strings from xterm(), so a change there must be made here too.
const std::string kHide = "\x1b[?25l";
const std::string kShow = "\x1b[?12l\x1b[?25h";
const std::string kPlain = "\x1b(B\x1b[m";
const std::string kClear = "\x1b[H\x1b[2J";

// Moves one column right per byte and does not go on to the next row, so the text must fit between
// col and the row's end.
void put(TerminalGrid& grid, int row, int col, const std::string& text, std::uint8_t attr = 7) {
    for (char c : text) grid.set(row, col++, Cell{static_cast<std::uint8_t>(c), attr});
}

// Members are initialised in the order declared, so description must stay before writer, which is
// constructed from it.
struct Terminal {
    explicit Terminal(TerminalDescription d = xterm(), bool unicode = true) : description(std::move(d)), writer(description, unicode) {
        writer.setTerminalSize(25, 80);
    }
    // Each call starts with an empty string, so the result holds this frame's bytes alone, while
    // the writer carries its state on to the next call.
    std::string frame(const CursorState& cursor) {
        std::string out;
        writer.frame(grid, cursor, out);
        return out;
    }
    TerminalDescription description;
    TerminalWriter writer;
    TerminalGrid grid;
};

const std::string kBanner = "*********** KESTRAVOLINDRUM UTILITY CONFIGURATION PROGRAM 01-22-85 ***********";
const std::string kPrompt = "ENTER DATA DISK DRIVE LETTER (A,B,C,D)   ";

TEST(TerminalWriter, TheFirstFrameIsTheScreenAndNothingElse) {
    Terminal t;
    put(t.grid, 0, 0, kBanner);
    put(t.grid, 9, 19, kPrompt);
    // The prompt's text ends at column 56 and the cursor belongs at 58, so one of its three
    // trailing blanks is written, which also brings the cursor into place. The other two are not
    // needed on a cleared screen.
    EXPECT_EQ(t.frame({.row = 9, .col = 58}),
              kHide + kPlain + kClear + kBanner + "\x1b[10;20HENTER DATA DISK DRIVE LETTER (A,B,C,D) ");
    // Nothing changed: nothing is sent.
    EXPECT_EQ(t.frame({.row = 9, .col = 58}), "");
}

TEST(TerminalWriter, LaterFramesCarryOnlyTheChanges) {
    struct Case {
        const char* what;
        std::function<void(TerminalGrid&)> change;
        CursorState cursor;
        std::string bytes;
    };
    // This is the cell right after "ab", where the first frame leaves the cursor. A change
    // starting here therefore needs no move.
    const CursorState field{.row = 10, .col = 32, .visible = true};
    // In the gap case, three blanks and Z take 4 bytes, where the move alone would take 8. A cell
    // elsewhere costs a move there and one back to the field. An attribute change first resets to
    // plain, then adds what the new cell needs.
    const std::vector<Case> cases = {
        {"a key echoed where the cursor stands", [](TerminalGrid& g) { put(g, 10, 32, "2"); },
         {.row = 10, .col = 33, .visible = true}, "2"},
        {"a cell further on", [](TerminalGrid& g) { put(g, 12, 40, "X"); }, field, "\x1b[13;41HX\x1b[11;33H"},
        {"a short gap written again rather than moved over", [](TerminalGrid& g) { put(g, 10, 35, "Z"); },
         {.row = 10, .col = 36, .visible = true}, "   Z"},
        {"the end of a row blanked with one erase", [](TerminalGrid& g) { put(g, 3, 2, std::string(21, ' ')); }, field,
         "\x1b[4;3H\x1b[K\x1b[11;33H"},
        {"reverse video", [](TerminalGrid& g) { put(g, 10, 32, "R", 112); },
         {.row = 10, .col = 33, .visible = true}, "\x1b(B\x1b[m\x1b[7mR"},
        {"a PC colour", [](TerminalGrid& g) { put(g, 10, 32, "C", 0x1F); },
         {.row = 10, .col = 33, .visible = true}, "\x1b(B\x1b[m\x1b[1m\x1b[37m\x1b[44mC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Terminal t;
        put(t.grid, 0, 0, kBanner);
        put(t.grid, 3, 2, "SOME TEXT ON ROW FOUR");
        put(t.grid, 10, 30, "ab");
        // This frame brings the terminal up to date; its bytes are dropped so that the next call
        // shows the change alone.
        t.frame(field);
        c.change(t.grid);
        EXPECT_EQ(t.frame(c.cursor), c.bytes);
    }
}

// More to blank than to draw: the terminal is cleared and what remains drawn.
TEST(TerminalWriter, AScreenMostlyBlankedIsClearedFirst) {
    Terminal t;
    put(t.grid, 0, 0, kBanner);
    put(t.grid, 9, 19, kPrompt);
    t.frame({.row = 9, .col = 58});
    // Character 0 counts as blank, so the filled cells need no drawing after the clear.
    t.grid.fill(0, 0, 24, 79, Cell{0, 7});
    put(t.grid, 24, 0, "USING DEFAULT CONFIGURATION");
    // The text is 27 characters long and leaves the cursor at column 27, so no move follows.
    // Attributes are still plain from the first frame and are not sent again.
    EXPECT_EQ(t.frame({.row = 24, .col = 27}), kClear + "\x1b[25;1HUSING DEFAULT CONFIGURATION");
}

TEST(TerminalWriter, TheCursorShapeIsSetOnceAndTheUsersOwnComesBack) {
    Terminal t;
    put(t.grid, 4, 0, "ROW FIVE");
    // Block is sent as shape 2, the same bytes as this description's cursorShapeReset. The
    // hand-back below expects shape 0 instead.
    const CursorState block{.row = 9, .col = 0, .visible = true, .look = CursorLook::Block};
    EXPECT_EQ(t.frame(block), kPlain + kClear + "\x1b[5;1HROW FIVE\x1b[10;1H\x1b[2 q" + kShow);
    EXPECT_EQ(t.frame(block), "");
    EXPECT_TRUE(t.writer.shaped());
    // Back: plain attributes, a visible cursor in the user's shape, below row 5.
    EXPECT_EQ(t.writer.handBackBytes(), kPlain + kShow + "\x1b[0 q" + "\x1b[6;1H");
}

TEST(TerminalWriter, TheHandBackLeavesTheCursorBelowTheLastScreen) {
    struct Case {
        const char* what;
        int lastRow;  // 0-based row of the last text; -1 none
        int terminalRows;
        std::string place;
    };
    // Row 9 is the terminal's row 10, so the cursor goes to row 11. With row 24 used on 25 rows
    // there is none below, and the line feed sent from the last row scrolls one in.
    const std::vector<Case> cases = {
        {"below the last row with text", 9, 25, "\x1b[11;1H"},
        {"an empty screen: at the top", -1, 25, "\x1b[1;1H"},
        {"the last row used: a new line makes room", 24, 25, "\x1b[25;1H\r\n"},
        {"a taller terminal has room below", 24, 30, "\x1b[26;1H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Terminal t;
        t.writer.setTerminalSize(c.terminalRows, 80);
        if (c.lastRow >= 0) put(t.grid, c.lastRow, 1, "TEXT");
        // This cursor state sets no shape, so no shape reset is expected in the hand-back.
        t.frame({});
        EXPECT_EQ(t.writer.handBackBytes(), kPlain + kShow + c.place);
    }
    // Nothing drawn: the cursor is left where it is.
    Terminal t;
    EXPECT_EQ(t.writer.handBackBytes(), kPlain + kShow);
}

// A terminal that wraps at once after the last column would scroll the screen when its bottom
// right cell is written. The cases differ in whether the wrap waits and whether it can be turned
// off.
TEST(TerminalWriter, TheBottomRightCellNeverScrollsTheScreen) {
    struct Case {
        const char* what;
        bool deferredWrap;
        bool marginsCanBeTurnedOff;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"the terminal waits for the next character", true, true, "\x1b[25;80HX\x1b[25;80H"},
        {"written with the margins off", false, true, "\x1b[25;80H\x1b[?7lX\x1b[?7h\x1b[25;80H"},
        {"left alone", false, false, "\x1b[25;80H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalDescription d = xterm();
        d.deferredWrap = c.deferredWrap;
        // An empty string means the terminal lacks this ability; together with an immediate wrap,
        // the X is then not sent at all.
        if (!c.marginsCanBeTurnedOff) d.autoMarginsOff.clear();
        Terminal t(d);
        t.frame({});
        put(t.grid, 24, 79, "X");
        EXPECT_EQ(t.frame({.row = 24, .col = 79}), c.bytes);
    }
}

TEST(TerminalWriter, CodePage437CharactersAsUtf8OrAsciiStandIns) {
    for (const bool unicode : {true, false}) {
        SCOPED_TRACE(unicode ? "UTF-8" : "ASCII");
        Terminal t(xterm(), unicode);
        t.frame({});
        t.grid.set(0, 0, Cell{219, 7});  // full block
        t.grid.set(0, 1, Cell{130, 7});  // e acute
        t.grid.set(0, 2, Cell{0, 7});    // a blank cell
        t.grid.set(0, 3, Cell{1, 7});    // smiling face
        // Each character takes one column whatever its length in bytes, so after four cells the
        // cursor is at column 4 and no move is sent.
        EXPECT_EQ(t.frame({.row = 0, .col = 4}), unicode ? "\xe2\x96\x88\xc3\xa9 \xe2\x98\xba" : "#e o");
    }
}

TEST(TerminalWriter, AfterTheNoticeEverythingIsDrawnAnew) {
    Terminal t;
    put(t.grid, 0, 0, "TOP");
    t.frame({});
    t.writer.setTerminalSize(20, 60);
    std::string notice;
    t.writer.notice({"one", "three"}, notice);
    // Both lines are centred on 20 rows and 60 columns: (20 - 2) / 2 = 9 gives row 10, (60 - 3) /
    // 2 = 28 gives column 29, and (60 - 5) / 2 = 27 gives column 28.
    EXPECT_EQ(notice, kClear + "\x1b[10;29Hone" + "\x1b[11;28Hthree");
    t.writer.setTerminalSize(25, 80);
    // The grid has not changed since the first frame, yet TOP is sent again, because the notice
    // replaced what the terminal showed.
    EXPECT_EQ(t.frame({}), kPlain + kClear + "TOP" + "\x1b[1;1H");
}

}  // namespace
}  // namespace zr::test
