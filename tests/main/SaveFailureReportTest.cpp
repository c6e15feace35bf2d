// The report when writing the configuration file fails, and the end of the run
// that follows it.
#include "tests/main/MainRig.h"

namespace zr::test {
namespace {

class SaveFailure : public MainRig {
protected:
    void SetUp() override {
        rig.drives.put('B', "ZR.CNF", defaultConfigFile());
        provideMainProgram();
        recordWaits();
        // Drive B, one pass through the eight fields, then Enter (Yes) at the
        // confirmation.
        rig.press("[Hold]b" "27 64[Enter][Enter][Enter][Enter]3[Enter]5[Enter]Y[Enter]N[Enter]" "[Hold][Enter]");
    }
    // A key for the report's "Press any key to continue".
    void pressKeyForReport() { rig.press("[Hold]x"); }

    // The wait at "Press any key to continue", the n-th one.
    const Snapshot& report(std::size_t n) {
        std::size_t seen = 0;
        for (const Snapshot& s : waits)
            if (s.rows[24].find("Press any key to continue") != std::string::npos && seen++ == n) return s;
        ADD_FAILURE() << "no report number " << n;
        return waits.back();
    }
};

std::string reportRow(const std::string& report) {
    std::string row = report;
    row.resize(39, ' ');
    return row + "Press any key to continue" + std::string(80 - 64, ' ');
}

TEST_F(SaveFailure, DiskFullAtCloseShowsTheWarningAndLocation2520) {
    rig.drives.failNext(MemoryDrives::Call::Write, DriveFault::DiskFull);
    pressKeyForReport();
    EXPECT_EQ(runUtilityToEnd(), kExitSaveFailed);

    const Snapshot& shown = report(0);
    EXPECT_EQ(shown.rows[24], reportRow("ERROR # 61   LINE  2520  RUN ABORTED"));
    // Printed where the cursor stood (row 24, below the answer), then moved up by the
    // line end of the report on row 25.
    EXPECT_EQ(trimmed(shown.rows[21]), "DISK FULL..MAY HAVE LOST END OF DATA FILE");
    EXPECT_EQ(trimmed(shown.rows[20]), "Is change Correct(Y/N)Y");
    EXPECT_EQ(trimmed(shown.rows[23]), "");
    EXPECT_EQ(shown.handler, FailureHandler::ReportSaveFailure);
    EXPECT_FALSE(shown.cursorVisible);

    EXPECT_TRUE(rig.programs.started.empty());
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), defaultConfigFile());  // the old file stays
    EXPECT_EQ(rig.drives.openReplacements(), 0);
    EXPECT_EQ(rig.display.handBacks(), 1);
}

struct OpenFault {
    const char* name;
    DriveFault fault;
    const char* row;
};

class SaveOpenFailure : public SaveFailure, public ::testing::WithParamInterface<OpenFault> {};

TEST_P(SaveOpenFailure, ShowsTheCodeWithLocation2400AndNoWarning) {
    rig.drives.failNext(MemoryDrives::Call::Create, GetParam().fault);
    pressKeyForReport();
    EXPECT_EQ(runUtilityToEnd(), kExitSaveFailed);
    const Snapshot& shown = report(0);
    EXPECT_EQ(shown.rows[24], reportRow(GetParam().row));
    for (const auto& row : shown.rows) EXPECT_EQ(row.find("DISK FULL"), std::string::npos);
    EXPECT_EQ(trimmed(shown.rows[21]), "Is change Correct(Y/N)Y");  // moved up by the report's line end
    EXPECT_TRUE(rig.programs.started.empty());
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), defaultConfigFile());
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveOpenFailure,
                         ::testing::Values(OpenFault{"WriteProtected", DriveFault::WriteProtected,
                                                     "ERROR # 70   LINE  2400  RUN ABORTED"},
                                           OpenFault{"NotReady", DriveFault::NotReady,
                                                     "ERROR # 71   LINE  2400  RUN ABORTED"},
                                           OpenFault{"NoFreeEntry", DriveFault::NoFreeEntry,
                                                     "ERROR # 67   LINE  2400  RUN ABORTED"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SaveFailure, KeysTypedDuringTheReportAreThrownAway) {
    rig.drives.failNext(MemoryDrives::Call::Create, DriveFault::WriteProtected);
    rig.keys.type("zz");  // typed before the report is shown: not the key it waits for
    pressKeyForReport();
    EXPECT_EQ(runUtilityToEnd(), kExitSaveFailed);
    EXPECT_EQ(rig.keys.remaining(), 0u);
    EXPECT_EQ(report(0).rows[24], reportRow("ERROR # 70   LINE  2400  RUN ABORTED"));
}

TEST_F(SaveFailure, EscapeAtTheReportEndsTheRunAllTheSame) {
    rig.drives.failNext(MemoryDrives::Call::Create, DriveFault::WriteProtected);
    rig.keys.hold().escape();
    EXPECT_EQ(runUtilityToEnd(), kExitSaveFailed);
    EXPECT_TRUE(rig.programs.started.empty());
    // The report's key ends with a cleared screen and a visible cursor.
    EXPECT_TRUE(rig.display.cursorVisible());
}

TEST_F(SaveFailure, ADriveNotReadyAtCloseIsRetriedWhenTheReportEnds) {
    // The drive is not ready once: the report shows 71 at 2520, and closing again at
    // the end of the report writes the whole file.
    rig.drives.failNext(MemoryDrives::Call::Commit, DriveFault::NotReady);
    pressKeyForReport();
    EXPECT_EQ(runUtilityToEnd(), kExitSaveFailed);
    EXPECT_EQ(report(0).rows[24], reportRow("ERROR # 71   LINE  2520  RUN ABORTED"));
    std::string expected = std::string("\x1b\x40\r\n") + "\r\n\r\n\r\n" + " 3\r\n 5\r\nY\r\nN\r\n\x1a";
    expected.resize(128, '\0');
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), expected);
    EXPECT_TRUE(rig.programs.started.empty());
}

TEST_F(SaveFailure, ClosingThatKeepsFailingIsReportedAt1620AndThenGivenUp) {
    rig.drives.failAlways(MemoryDrives::Call::Commit, DriveFault::NotReady);
    for (int i = 0; i < 4; ++i) pressKeyForReport();
    EXPECT_EQ(runUtilityToEnd(), kExitSaveFailed);
    EXPECT_EQ(report(0).rows[24], reportRow("ERROR # 71   LINE  2520  RUN ABORTED"));
    for (std::size_t n = 1; n <= 3; ++n)
        EXPECT_EQ(report(n).rows[24], reportRow("ERROR # 71   LINE  1620  RUN ABORTED")) << "report " << n;
    EXPECT_EQ(rig.keys.remaining(), 0u);
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), defaultConfigFile());
    EXPECT_EQ(rig.drives.openReplacements(), 0);
    EXPECT_TRUE(rig.programs.started.empty());
}

}  // namespace
}  // namespace zr::test
