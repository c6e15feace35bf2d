// Starting the main program in this program's place, and the quiet end when it is
// not there.
#include "tests/main/MainRig.h"

namespace zr::test {
namespace {

const std::string kLoadingRow = " LOADING MAIN PROGRAM  Please wait...";

class HandOff : public MainRig {
protected:
    void SetUp() override {
        rig.drives.put('A', "ZR.CNF", defaultConfigFile());
        typeDrive("a");
        rig.keys.escape();  // leaves the configuration screen: nothing is saved
    }
};

TEST_F(HandOff, StartsTheMainProgramWithTheConsoleHandedBack) {
    provideMainProgram();
    rig.programs.statusWhenStarted = 42;
    Snapshot atStart;
    int handBacksAtStart = -1;
    bool fileOpenAtStart = true;
    rig.programs.onStart = [&] {
        atStart = snapshot();
        handBacksAtStart = rig.display.handBacks();
        fileOpenAtStart = rig.files.isOpen(1);
    };
    EXPECT_EQ(runUtilityToEnd(), 42);
    EXPECT_EQ(rig.programs.started, std::vector<std::string>{"./ZR.EXE"});
    EXPECT_EQ(handBacksAtStart, 1);
    EXPECT_FALSE(fileOpenAtStart);
    // The two texts stand on row 25 (columns 2 to 37); the line end that follows on
    // row 25 scrolled rows 1 to 24 and left the cursor at row 24, column 1.
    EXPECT_EQ(trimmed(atStart.rows[24]), kLoadingRow);
    EXPECT_EQ(atStart.cursorRow, 24);
    EXPECT_EQ(atStart.cursorColumn, 1);
    EXPECT_EQ(rig.drives.file('A', "ZR.CNF"), defaultConfigFile());
    EXPECT_EQ(rig.drives.count("create"), 0);
}

TEST_F(HandOff, MissingMainProgramEndsTheRunQuietly) {
    EXPECT_EQ(runUtilityToEnd(), kExitMainProgramNotStarted);
    EXPECT_TRUE(rig.programs.started.empty());
    EXPECT_EQ(trimmed(rig.display.row(25)), kLoadingRow);
    EXPECT_EQ(rig.display.handBacks(), 1);
    EXPECT_TRUE(rig.display.cursorVisible());
}

}  // namespace
}  // namespace zr::test
