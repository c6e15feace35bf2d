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

TEST_F(HandOff, AMainProgramThatCannotBeLoadedShowsErrorInExeFileAfterTheHandBack) {
    provideMainProgram();
    rig.programs.refusal = "cannot start ./ZR.EXE: Exec format error";
    ::testing::internal::CaptureStdout();
    const int status = runUtilityToEnd();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nError in EXE file\n");
    EXPECT_EQ(status, kExitExeFileError);
    EXPECT_EQ(rig.display.handBacks(), 1);
}

TEST_F(HandOff, MissingMainProgramEndsTheRunQuietly) {
    EXPECT_EQ(runUtilityToEnd(), kExitMainProgramNotStarted);
    EXPECT_TRUE(rig.programs.started.empty());
    EXPECT_EQ(trimmed(rig.display.row(25)), kLoadingRow);
    EXPECT_EQ(rig.display.handBacks(), 1);
    EXPECT_TRUE(rig.display.cursorVisible());
}

// A display found in its 40-column mode at program start: the run works at 80
// columns, and the 40-column mode is set again when the console is handed back,
// whichever way the run ends.
enum class Ending { EscapeAtDrivePrompt, MainProgramStarted, MainProgramMissing };

struct StartModeCase {
    const char* name;
    Ending ending;
    int exitStatus;
};

class StartMode : public MainRig, public ::testing::WithParamInterface<StartModeCase> {};

TEST_P(StartMode, TheTextModeOfTheStartIsSetAgainAtTheEnd) {
    const StartModeCase& c = GetParam();
    rig.display.setTextMode(40);
    recordWaits();
    if (c.ending == Ending::EscapeAtDrivePrompt) {
        rig.keys.hold().escape();
    } else {
        rig.drives.put('A', "ZR.CNF", defaultConfigFile());
        typeDrive("a");
        rig.keys.escape();  // leaves the configuration screen
        if (c.ending == Ending::MainProgramStarted) provideMainProgram();
    }
    int columnsAtStart = 0;
    bool cursorAtStart = false;
    rig.programs.onStart = [&] {
        columnsAtStart = rig.display.columns();
        cursorAtStart = rig.display.cursorVisible();
    };
    EXPECT_EQ(runUtilityToEnd(), c.exitStatus);
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.front().rows[0].size(), 80u);  // the prompt is shown at 80 columns
    EXPECT_EQ(trimmed(waits.front().rows[9]), std::string(19, ' ') + "ENTER DATA DISK DRIVE LETTER (A,B,C,D)");
    if (c.ending == Ending::MainProgramStarted) {
        ASSERT_EQ(rig.programs.started.size(), 1u);
        EXPECT_EQ(columnsAtStart, 40);  // what the main program inherits
        EXPECT_TRUE(cursorAtStart);
    } else {
        EXPECT_TRUE(rig.programs.started.empty());
    }
    EXPECT_EQ(rig.display.columns(), 40);
    EXPECT_TRUE(rig.display.cursorVisible());
    EXPECT_EQ(rig.display.handBacks(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, StartMode,
    ::testing::Values(StartModeCase{"EscapeAtDrivePrompt", Ending::EscapeAtDrivePrompt, kExitDone},
                      StartModeCase{"MainProgramStarted", Ending::MainProgramStarted, 0},
                      StartModeCase{"MainProgramMissing", Ending::MainProgramMissing, kExitMainProgramNotStarted}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::test
