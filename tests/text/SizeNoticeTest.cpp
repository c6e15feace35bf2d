// The size notice in a Windows console window: the console window's size and the
// size needed, how a console window is made larger, and how to leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/SizeNotice.h"

namespace zr::test {
namespace {

using Lines = std::vector<std::string>;

TEST(SizeNotice, ForAConsoleWindowSpeaksOfTheConsoleWindow) {
    EXPECT_EQ(sizeNotice({24, 80}, SizeAdvice::Console),
              (Lines{"The console window is 80x24; the screen needs 80x25.",
                     "Please resize the console window to 80x25",
                     "(drag its edge, or choose a smaller font; in its Properties, Layout: a window",
                     "size of 80 by 25)",
                     "Escape leaves without saving, as it does on the screen; other keys do nothing."}));
    EXPECT_TRUE(holdsScreen({25, 80}));
    EXPECT_TRUE(holdsScreen({30, 120}));
    EXPECT_FALSE(holdsScreen({24, 80}));
    EXPECT_FALSE(holdsScreen({25, 79}));
}

}  // namespace
}  // namespace zr::test
