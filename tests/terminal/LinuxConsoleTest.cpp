// The Linux console's shift state as modifier keys, and how the console is told
// from other terminals. There is no console here: the shift states are given, and a
// pipe stands for a terminal that is no console.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "terminal/LinuxConsole.h"
#include "terminal/PcKeys.h"

namespace zr::test {
namespace {

using namespace modifier;

TEST(LinuxConsole, ShiftStateBitsBecomeShiftCtrlAndAlt) {
    struct Case {
        const char* held;
        unsigned shiftState;
        unsigned modifiers;
    };
    const std::vector<Case> cases = {
        {"nothing", 0x00, 0},
        {"Shift", 0x01, kShift},
        {"Ctrl", 0x04, kCtrl},
        {"Alt", 0x08, kAlt},
        {"Ctrl+Shift", 0x05, kCtrl | kShift},
        {"Ctrl+Alt", 0x0C, kCtrl | kAlt},
        {"AltGr", 0x02, 0},
        {"the left and right Shift and Ctrl of other keymaps, Caps shift", 0xF0 | 0x100, 0},
        {"every bit", 0x1FF, kShift | kCtrl | kAlt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        EXPECT_EQ(modifiersFromShiftState(c.shiftState), c.modifiers);
    }
}

class LinuxConsoleOnAPipe : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
    void TearDown() override {
        close(fds_[0]);
        close(fds_[1]);
    }
    int fds_[2] = {-1, -1};
};

TEST_F(LinuxConsoleOnAPipe, IsTheLinuxConsoleOnlyWhenTermSaysSo) {
    EXPECT_FALSE(isLinuxConsole(fds_[0], "xterm-256color"));
    EXPECT_FALSE(isLinuxConsole(fds_[0], "linux-16color"));
    EXPECT_FALSE(isLinuxConsole(fds_[0], nullptr));
    EXPECT_TRUE(isLinuxConsole(fds_[0], "linux"));
}

TEST_F(LinuxConsoleOnAPipe, ReportsNoKeysHeld) {
    // TERM=linux on a remote login: the console cannot be asked, the keys stay plain.
    EXPECT_EQ(consoleModifiers(fds_[0]), 0u);
    EXPECT_EQ(consoleModifiers(-1), 0u);
}

}  // namespace
}  // namespace zr::test
