// The size notice, fitted to the terminal that shows it, and which terminals are
// asked to grow to what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/TerminalSize.h"

namespace zr::test {
namespace {

using Lines = std::vector<std::string>;

std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST(TerminalSize, TheNoticeNamesBothSizesAndHowToGetTheRightOne) {
    EXPECT_EQ(sizeNotice({24, 80}), (Lines{
                                        "The terminal is 80x24; the screen needs 80x25.",
                                        "Please resize the terminal to 80x25",
                                        "(make the window larger, or start it with 25 rows: xterm -geometry 80x25)",
                                    }));
}

// Each paragraph broken into lines at blanks, no line wider than the terminal, and
// only as many lines as it has rows: all of the text where they suffice.
TEST(TerminalSize, TheNoticeFitsTheTerminalItIsShownOn) {
    struct Case {
        const char* what;
        TerminalSize size;
        std::size_t lines;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"narrow", {12, 30}, 7, true},  {"very narrow", {30, 10}, 19, true},
        {"low", {2, 80}, 2, false},     {"one row", {1, 40}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines lines = sizeNotice(c.size);
        EXPECT_EQ(lines.size(), c.lines);
        for (const std::string& line : lines) EXPECT_LE(line.size(), static_cast<std::size_t>(c.size.columns)) << line;
        const std::string size = std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows);
        const std::string text = "The terminal is " + size +
                                 "; the screen needs 80x25. Please resize the terminal to 80x25 "
                                 "(make the window larger, or start it with 25 rows: xterm -geometry 80x25)";
        if (c.whole)
            EXPECT_EQ(joined(lines), text);
        else
            EXPECT_EQ(text.rfind(joined(lines), 0), 0u) << joined(lines);
    }
}

TEST(TerminalSize, OnlyTerminalsThatCanGrowAreAskedAndNeverToShrink) {
    for (const char* term : {"xterm-256color", "xterm", "vte-256color", "rxvt-unicode", "foot"})
        EXPECT_TRUE(takesSizeRequests(term)) << term;
    for (const char* term : {"tmux-256color", "screen", "screen.xterm-256color", "linux"})
        EXPECT_FALSE(takesSizeRequests(term)) << term;
    EXPECT_EQ(grownSize({24, 80}), (TerminalSize{25, 80}));
    EXPECT_EQ(grownSize({20, 132}), (TerminalSize{25, 132}));
    EXPECT_EQ(sizeRequest({25, 80}), "\x1b[8;25;80t");
    EXPECT_TRUE(holdsScreen({25, 80}));
    EXPECT_FALSE(holdsScreen({25, 79}));
    EXPECT_FALSE(holdsScreen({24, 100}));
}

}  // namespace
}  // namespace zr::test
