// The configuration screen inside the whole run: the handlers that restart it, the
// defaults, leaving it, and the save failure, from the drive prompt to the start of
// the main program.
#include <gtest/gtest.h>

#include "main/ExitStatus.h"
#include "main/RunSequence.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/screen/GoldenScreens.h"
#include "tests/screen/ScreenRig.h"

namespace zr::test {
namespace {

struct WholeRun : ::testing::Test {
    ScreenRig rig;
    std::vector<std::string> screenAtStart;  // the screen when the main program starts

    void SetUp() override {
        rig.programs.files["ZR.EXE"] = "/programs/ZR.EXE";
        rig.programs.onStart = [this] { screenAtStart = rig.rows(); };
    }
    int run(const std::string& keys) {
        rig.press("[Hold]b" + keys);  // the data drive B, chosen at the prompt
        return runUtility(rig.run);
    }
};

const std::string kStored = configFileOf({"\x1b", "\x0c", "", "", " 3", " 4", "Y", "N"});

TEST_F(WholeRun, ACodeFailureRestartsTheScreenFromTheStoredValues) {
    rig.drives.put('B', "ZR.CNF", kStored);
    const int status = run("27 256[Enter]" "12[Enter][Esc]");

    EXPECT_EQ(status, rig.programs.statusWhenStarted);
    ASSERT_EQ(rig.programs.started.size(), 1u) << "Escape goes on to the main program";
    ASSERT_EQ(screenAtStart.size(), 25u);
    // The second pass: the screen drawn again from the file's values, field 1
    // accepted with 12, Escape in field 2. The hand-off ended the line on row 25,
    // so rows 2 to 24 stand one row higher.
    EXPECT_EQ(trimmed(screenAtStart[3]),
              "PRINT INIT = 27                                  COLOR #1 = 3   COLOR #2 = 4");
    EXPECT_EQ(trimmed(screenAtStart[9]), "         PRINTER INITIALIZATION  12");
    EXPECT_EQ(trimmed(screenAtStart[10]), "         PRINTER TOP OF FORM");
    EXPECT_EQ(trimmed(screenAtStart[24]), " LOADING MAIN PROGRAM  Please wait...");
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), kStored) << "nothing written";
    EXPECT_EQ(rig.drives.count("create"), 0);
}

TEST_F(WholeRun, RestartsAsOftenAsCodesFail) {
    rig.drives.put('B', "ZR.CNF", kStored);
    run("300[Enter]" "0E39[Enter]" "-5[Enter]" "7[Enter][Enter][Enter][Enter]1[Enter]2[Enter]N[Enter]Y[Enter]"
        "[Hold][Enter]");
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), configFileOf({"\x07", "", "", "", " 1", " 2", "N", "Y"}));
    EXPECT_EQ(rig.programs.started.size(), 1u);
}

TEST_F(WholeRun, WithTheDefaultsACodeFailureShowsTheMessageAndSetsThemAgain) {
    // No file on B: the defaults are used, and UseDefaults stays in force on the
    // screen.
    std::vector<std::string> secondPass;
    rig.keys.onWait = [&] {
        if (rig.keys.waits() == 2) secondPass = rig.rows();  // in field 1 of the second pass
    };
    run("256[Enter]" "[Hold][Enter][Enter][Enter][Enter]5[Enter]6[Enter]Y[Enter]Y[Enter][Hold][Enter]");

    ASSERT_EQ(secondPass.size(), 25u);
    for (std::size_t r = 0; r < 25; ++r)
        EXPECT_EQ(trimmed(secondPass[r]), kFieldOneScreen[r]) << "row " << r + 1;
    EXPECT_EQ(rig.clock.count("defaults message"), 2) << "once after loading, once after the failure";
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), configFileOf({"", "", "", "", " 5", " 6", "Y", "Y"}));
    EXPECT_EQ(rig.programs.started.size(), 1u);
}

TEST_F(WholeRun, AFailedSaveShowsTheReportAndDoesNotStartTheMainProgram) {
    rig.drives.put('B', "ZR.CNF", kStored);
    rig.drives.failNext(MemoryDrives::Call::Create, DriveFault::WriteProtected);
    const int status = run("[Enter][Enter][Enter][Enter]1[Enter]2[Enter]N[Enter]Y[Enter][Hold][Enter][Hold]x");
    EXPECT_EQ(status, kExitSaveFailed);
    EXPECT_TRUE(rig.programs.started.empty());
}

}  // namespace
}  // namespace zr::test
