// How much of the screen a console window shows: its window, no larger than the
// largest window the console can show.
#include <gtest/gtest.h>

#include "windows/ConsoleSize.h"

namespace zr::test {
namespace {

TEST(ConsoleSize, TheWindowAsFarAsTheConsoleCanShowIt) {
    struct Case {
        SMALL_RECT window;
        COORD largest;
        TerminalSize shown;
    };
    const Case cases[] = {
        {{0, 0, 79, 24}, {80, 25}, {25, 80}},
        {{0, 100, 119, 129}, {200, 60}, {30, 120}},
        // Asked for 25 rows where the console can show 24 (wine's in an 80x24
        // terminal): 24.
        {{0, 0, 79, 24}, {80, 24}, {24, 80}},
        {{0, 0, 79, 23}, {80, 50}, {24, 80}},
        {{0, 0, 59, 24}, {60, 25}, {25, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visibleSize(c.window, c.largest), c.shown) << c.window.Bottom << " " << c.largest.Y;
        EXPECT_EQ(holdsScreen(visibleSize(c.window, c.largest)), c.shown.rows >= 25 && c.shown.columns >= 80);
    }
}

}  // namespace
}  // namespace zr::test
