// The failure handler in force at each stage of the run, and what a failure on the
// configuration screen does under each, from the drive prompt to the start of the
// main program.
#include "tests/main/MainRig.h"
#include "tests/screen/GoldenScreens.h"

namespace zr::test {
namespace {

// ZR.CNF on drive B: every entry different from the defaults.
const std::string kStored = configFileOf({"\x1b", "\x0c", "", "", " 3", " 4", "Y", "N"});
const std::string kTopOfFormField = "         PRINTER TOP OF FORM    ____________";

class Handlers : public MainRig {
protected:
    void SetUp() override {
        provideMainProgram();
        rig.programs.onStart = [this] { screenAtStart = rig.rows(); };
    }
    std::vector<std::string> screenAtStart;  // the screen when the main program starts
};

TEST_F(Handlers, RestartScreenRedrawsFromTheRecordAndDropsWhatWasTyped) {
    rig.drives.put('B', "ZR.CNF", kStored);
    recordWaits();
    // Field 1 accepted, then a code that is no byte in field 2 (failure 5); in the
    // second pass field 1 is accepted with 12, then Escape in field 2.
    rig.press("[Hold]b" "27[Enter]300[Enter]" "[Hold]12[Enter][Esc]");
    EXPECT_EQ(runUtilityToEnd(), 0);

    const Snapshot& restarted = waits.at(1);  // field 1 of the second pass
    EXPECT_EQ(restarted.handler, FailureHandler::RestartScreen);
    EXPECT_EQ(trimmed(restarted.rows[11]), kTopOfFormField);  // drawn anew: no "300"
    EXPECT_EQ(restarted.cursorRow, 11);
    EXPECT_EQ(restarted.cursorColumn, 33);  // editing starts again at field 1
    EXPECT_EQ(rig.clock.count("defaults message"), 0);

    // Escape goes on to the main program. The hand-off ended the line on row 25, so
    // rows 2 to 24 stand one row higher: the second pass drawn from the file's
    // values, field 1 accepted with 12, Escape in field 2.
    ASSERT_EQ(rig.programs.started.size(), 1u);
    ASSERT_EQ(screenAtStart.size(), 25u);
    EXPECT_EQ(trimmed(screenAtStart[3]),
              "PRINT INIT = 27                                  COLOR #1 = 3   COLOR #2 = 4");
    EXPECT_EQ(trimmed(screenAtStart[9]), "         PRINTER INITIALIZATION  12");
    EXPECT_EQ(trimmed(screenAtStart[10]), "         PRINTER TOP OF FORM");
    EXPECT_EQ(trimmed(screenAtStart[24]), " LOADING MAIN PROGRAM  Please wait...");
    // Nothing typed reached the record or the file.
    EXPECT_EQ(configFileOf(rig.run.state.record.entries), kStored);
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), kStored) << "nothing written";
    EXPECT_EQ(rig.drives.count("create"), 0);
}

TEST_F(Handlers, EveryRestartIsHandledAgainAndTheLastPassSaves) {
    rig.drives.put('B', "ZR.CNF", kStored);
    rig.press("[Hold]b" "300[Enter]" "0E39[Enter]" "-5[Enter]" "256[Enter]"
              "7[Enter][Enter][Enter][Enter]1[Enter]2[Enter]N[Enter]Y[Enter]" "[Hold][Enter]");
    EXPECT_EQ(runUtilityToEnd(), 0);
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), configFileOf({"\x07", "", "", "", " 1", " 2", "N", "Y"}));
    EXPECT_EQ(rig.programs.started.size(), 1u);
}

TEST_F(Handlers, UseDefaultsStaysInForceOnTheScreenAndShowsItsMessageOverIt) {
    // No file on B: the defaults are used, and UseDefaults stays in force on the
    // screen. A code failure in field 1 (failure 6) shows the message over the
    // screen, sets the defaults again and starts the screen anew; its second pass
    // then saves.
    recordWaits();
    rig.press("[Hold]b" "40000[Enter]" "[Hold][Enter][Enter][Enter][Enter]5[Enter]6[Enter]Y[Enter]Y[Enter]"
              "[Hold][Enter]");
    EXPECT_EQ(runUtilityToEnd(), 0);

    ASSERT_EQ(pauses.size(), 2u) << "once after loading, once after the failure";
    const Snapshot& second = pauses[1];
    EXPECT_EQ(second.handler, FailureHandler::UseDefaults);
    EXPECT_EQ(trimmed(second.rows[24]), "USING DEFAULT CONFIGURATION");
    EXPECT_EQ(trimmed(second.rows[9]), "PRINTER CONTROL CODES");  // the screen stays under it
    const Snapshot& secondPass = waits.at(1);  // field 1 of the second pass
    EXPECT_EQ(secondPass.handler, FailureHandler::UseDefaults);
    for (std::size_t r = 0; r < 25; ++r)
        EXPECT_EQ(trimmed(secondPass.rows[r]), kFieldOneScreen[r]) << "row " << r + 1;
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), configFileOf({"", "", "", "", " 5", " 6", "Y", "Y"}));
    EXPECT_EQ(rig.programs.started.size(), 1u);
}

TEST_F(Handlers, WithTheDefaultsLeftAloneTheRecordHoldsThemAndNoFileIsWritten) {
    rig.press("[Hold]c" "40000[Enter][Hold][Esc]");  // failure 6 in field 1, then Escape
    EXPECT_EQ(runUtilityToEnd(), 0);
    EXPECT_EQ(rig.run.state.record, defaultEntriesRecord());
    EXPECT_FALSE(rig.drives.file('C', "ZR.CNF").has_value());
}

TEST_F(Handlers, StartingTheMainProgramRunsUnderEndQuietly) {
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    std::optional<FailureHandler> atStart;
    rig.programs.onStart = [&] { atStart = rig.run.state.handler; };
    rig.press("[Hold]a[Esc]");
    runUtilityToEnd();
    EXPECT_EQ(atStart, FailureHandler::EndQuietly);
}

}  // namespace
}  // namespace zr::test
