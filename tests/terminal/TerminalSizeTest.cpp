// The size notice, fitted to the terminal that shows it, with the advice for where
// the program runs, and which terminals are asked to grow to what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/TerminalSize.h"

namespace zr::test {
namespace {

using Lines = std::vector<std::string>;

// Puts one blank between lines and none before the first, so {"a", "b"} gives "a b" and no lines
// give "". The notice is broken at blanks, so this undoes the breaking and lets a test compare
// whole text whatever the width.
std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

// At 78 characters this stays on one line in the 79-column case below, the narrowest that expects
// it unbroken. A longer text would change the expected lines of these tests.
const std::string kEscapeLine = "Escape leaves without saving, as it does on the screen; other keys do nothing.";

// The advice fits where the program runs: tmux names the pane's missing rows and
// columns, and the status line only where rows are missing.
TEST(TerminalSize, TheNoticeNamesBothSizesHowToGetTheRightOneAndHowToLeave) {
    // The expected lines are compared exactly, so both wording and breaking count. Sizes are
    // written rows first, while the notice names columns first: {24, 80} reads as 80x24.
    struct Case {
        const char* what;
        TerminalSize size;
        SizeAdvice advice;
        Lines lines;
    };
    // The breaks follow the width. At 100 columns the first tmux line ends with "status" at 97
    // characters, as "line's" would make it 104; at 80 columns it ends with "off" at 79. Rewording
    // a paragraph moves every later break in it.
    const std::vector<Case> cases = {
        {"a window",
         {24, 80},
         SizeAdvice::Window,
         {"The terminal is 80x24; the screen needs 80x25.", "Please resize the terminal to 80x25",
          "(make the window larger, or start it with 25 rows: xterm -geometry 80x25)", kEscapeLine}},
        {"xterm",
         {24, 80},
         SizeAdvice::Xterm,
         {"The terminal is 80x24; the screen needs 80x25.", "Please resize the terminal to 80x25",
          "(make the window larger, or start it with 25 rows: xterm -geometry 80x25; xterm",
          "grows by itself where its resource allowWindowOps is true)", kEscapeLine}},
        {"tmux, a row short",
         {24, 100},
         SizeAdvice::Tmux,
         {"The terminal is 100x24; the screen needs 80x25.", "Please resize the terminal to 80x25",
          "(in tmux: tmux resize-pane -y 25 where the window has room, tmux set status off to use the status",
          "line's row, or a larger terminal around tmux)", kEscapeLine}},
        {"tmux, rows and columns short",
         {20, 80},
         SizeAdvice::Tmux,
         {"The terminal is 80x20; the screen needs 80x25.", "Please resize the terminal to 80x25",
          "(in tmux: tmux resize-pane -y 25 where the window has room, tmux set status off",
          "to use the status line's row, or a larger terminal around tmux)", kEscapeLine}},
        {"tmux, columns short",
         {30, 79},
         SizeAdvice::Tmux,
         {"The terminal is 79x30; the screen needs 80x25.", "Please resize the terminal to 80x25",
          "(in tmux: tmux resize-pane -x 80 where the window has room, or a larger",
          "terminal around tmux)", kEscapeLine}},
        {"GNU screen",
         {24, 80},
         SizeAdvice::Screen,
         {"The terminal is 80x24; the screen needs 80x25.", "Please resize the terminal to 80x25",
          "(in screen: make the terminal window around screen larger, or close split",
          "regions: C-a Q)", kEscapeLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share this line, so a failure can be told apart only by the trace set above
        // it.
        EXPECT_EQ(sizeNotice(c.size, c.advice), c.lines);
    }
}

// Each paragraph broken into lines at blanks, no line wider than the terminal, and
// only as many lines as it has rows: all of the text where they suffice, else the
// start of the text and the line about Escape last.
TEST(TerminalSize, TheNoticeFitsTheTerminalItIsShownOn) {
    // Here the number of lines is exact, and whole tells whether all of the text must appear or
    // only a start of it before the line about Escape.
    struct Case {
        const char* what;
        TerminalSize size;
        std::size_t lines;
        bool whole;
    };
    // At 30 columns the four paragraphs take 2, 2, 3 and 3 lines, just the 10 rows there are. At
    // 80 columns the notice needs four lines, as the window case above shows, so three rows or two
    // must cut it.
    const std::vector<Case> cases = {
        {"narrow, rows enough", {10, 30}, 10, true},
        {"very narrow", {40, 10}, 29, true},
        {"low", {3, 80}, 3, false},
        {"two rows", {2, 80}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines lines = sizeNotice(c.size, SizeAdvice::Window);
        EXPECT_EQ(lines.size(), c.lines);
        // The text is plain ASCII, so its size in bytes is also its width in columns.
        for (const std::string& line : lines) EXPECT_LE(line.size(), static_cast<std::size_t>(c.size.columns)) << line;
        const std::string size = std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows);
        // The line about Escape is left out here, because the cut notice keeps it even where this
        // text is shortened.
        const std::string text = "The terminal is " + size +
                                 "; the screen needs 80x25. Please resize the terminal to 80x25 "
                                 "(make the window larger, or start it with 25 rows: xterm -geometry 80x25)";
        if (c.whole) {
            EXPECT_EQ(joined(lines), text + " " + kEscapeLine);
        } else {
            // An assertion that ends the test, since back() and end() - 1 below are undefined on
            // an empty vector.
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), kEscapeLine);
            const Lines head(lines.begin(), lines.end() - 1);
            // rfind with position 0 can match only at the start, so this asks whether the head is
            // a prefix of the text.
            EXPECT_EQ(text.rfind(joined(head), 0), 0u) << joined(head);
        }
    }
    // One row: the start of the line about Escape.
    EXPECT_EQ(sizeNotice({1, 40}, SizeAdvice::Tmux), Lines{"Escape leaves without saving, as it does"});
}

// The tmux flag wins over sty, and sty over the type: xterm-256color gives Xterm, Screen or Tmux
// depending on the flags alone. The type decides only where both are false.
TEST(TerminalSize, TheAdviceFollowsTmuxAndScreenBeforeTheTerminalType) {
    struct Case {
        const char* term;
        bool tmux;
        bool sty;
        SizeAdvice advice;
    };
    const std::vector<Case> cases = {
        {"xterm-256color", false, false, SizeAdvice::Xterm},
        {"xterm", false, false, SizeAdvice::Xterm},
        {"rxvt-unicode-256color", false, false, SizeAdvice::Window},
        {"linux", false, false, SizeAdvice::Window},
        {"tmux-256color", false, false, SizeAdvice::Tmux},   // over SSH from a pane: no TMUX
        {"screen-256color", true, false, SizeAdvice::Tmux},  // tmux's older default type
        {"xterm-256color", true, false, SizeAdvice::Tmux},
        {"screen", false, false, SizeAdvice::Screen},
        {"screen.xterm-256color", false, false, SizeAdvice::Screen},
        {"xterm-256color", false, true, SizeAdvice::Screen},
        {"xterm-256color", true, true, SizeAdvice::Tmux},    // tmux started inside screen
    };
    for (const Case& c : cases) {
        // Starting from a std::string makes each + a concatenation; two plain character pointers
        // could not be added.
        SCOPED_TRACE(std::string(c.term) + (c.tmux ? " TMUX" : "") + (c.sty ? " STY" : ""));
        EXPECT_EQ(sizeAdviceFor(c.term, c.tmux, c.sty), c.advice);
    }
}

// Being asked to grow is separate from the advice: linux gets the general window advice above, yet
// is not asked here.
TEST(TerminalSize, OnlyTerminalsThatCanGrowAreAskedAndNeverToShrink) {
    for (const char* term : {"xterm-256color", "xterm", "vte-256color", "rxvt-unicode", "foot"})
        EXPECT_TRUE(takesSizeRequests(term)) << term;
    for (const char* term : {"tmux-256color", "screen", "screen.xterm-256color", "linux"})
        EXPECT_FALSE(takesSizeRequests(term)) << term;
    // Each dimension is raised on its own to at least 25 rows and 80 columns, so {20, 132} gains
    // five rows and keeps its 132 columns.
    EXPECT_EQ(grownSize({24, 80}), (TerminalSize{25, 80}));
    EXPECT_EQ(grownSize({20, 132}), (TerminalSize{25, 132}));
    // The request puts rows before columns, the reverse of the notice's 80x25.
    EXPECT_EQ(sizeRequest({25, 80}), "\x1b[8;25;80t");
    EXPECT_TRUE(holdsScreen({25, 80}));
    EXPECT_FALSE(holdsScreen({25, 79}));
    // Both dimensions must suffice: 20 spare columns do not make up for one missing row.
    EXPECT_FALSE(holdsScreen({24, 100}));
}

}  // namespace
}  // namespace zr::test
