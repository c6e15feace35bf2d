// Starting the main program in this program's place, the end of a run without one,
// and the line that says how the run ended.
#include "main/EndOfRun.h"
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
    EXPECT_EQ(rig.programs.endLines, std::vector<std::string>{"zrconfig: cannot start ./ZR.EXE: Exec format error"});
}

TEST_F(HandOff, MissingMainProgramEndsTheRunWithoutAMessageOnTheScreen) {
    EXPECT_EQ(runUtilityToEnd(), kExitMainProgramNotStarted);
    EXPECT_TRUE(rig.programs.started.empty());
    EXPECT_EQ(trimmed(rig.display.row(25)), kLoadingRow);
    EXPECT_EQ(rig.display.handBacks(), 1);
    EXPECT_TRUE(rig.display.cursorVisible());
}

// How the run ends, and the one line after the hand-back that says so. A run that
// hands over to the main program says nothing of its own.
enum class Way { EscapeAtDrivePrompt, EscapeOnScreen, Save, SaveFails };

struct EndCase {
    const char* name;
    Way way;
    bool mainProgram;
    int exitStatus;
    std::vector<std::string> lines;
    bool oldFile = true;  // A:ZR.CNF is there when the run starts
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

const char* const kPassKeys = "27 69\r" "12\r" "15\r" "18\r" "2\r" "6\r" "N\r" "Y\r";

const std::vector<EndCase> kEndCases = {
    {"EscapeAtTheDrivePrompt", Way::EscapeAtDrivePrompt, true, kExitDone,
     {"zrconfig: left at the drive prompt; nothing saved, nothing started"}},
    {"LeftWithoutSaving", Way::EscapeOnScreen, false, kExitMainProgramNotStarted,
     {"zrconfig: left without saving; no ZR.EXE in /home/u/dos, nothing started (the normal end without the finance package's ZR.EXE)"}},
    {"Saved", Way::Save, false, kExitSavedNoMainProgram,
     {"zrconfig: saved A:ZR.CNF; no ZR.EXE in /home/u/dos, nothing started (the normal end without the finance package's ZR.EXE)"}},
    {"NotSaved", Way::SaveFails, true, kExitSaveFailed,
     {"zrconfig: A:ZR.CNF was not saved: error 70 (Disk Write Protect); the old file is unchanged"}},
    {"NotSavedWhereThereWasNoFile", Way::SaveFails, true, kExitSaveFailed,
     {"zrconfig: A:ZR.CNF was not saved: error 70 (Disk Write Protect)"}, false},
    {"LeftWithoutSavingToTheMainProgram", Way::EscapeOnScreen, true, 42, {}},
    {"SavedToTheMainProgram", Way::Save, true, 42, {}},
};

class EndOfRun : public MainRig, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfRun, OneLineAfterTheHandBackSaysHowTheRunEnded) {
    const EndCase& c = GetParam();
    if (c.oldFile) rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    if (c.mainProgram) provideMainProgram();
    rig.programs.statusWhenStarted = 42;
    std::vector<int> handBacksAtReport;
    rig.programs.onReport = [&] { handBacksAtReport.push_back(rig.display.handBacks()); };
    switch (c.way) {
    case Way::EscapeAtDrivePrompt:
        rig.keys.hold().escape();
        break;
    case Way::EscapeOnScreen:
        typeDrive("a");
        rig.keys.escape();
        break;
    case Way::Save:
        typeDrive("a");
        rig.keys.type(kPassKeys).hold().enter();
        break;
    case Way::SaveFails:
        rig.drives.failNext(MemoryDrives::Call::Create, DriveFault::WriteProtected);
        typeDrive("a");
        rig.keys.type(kPassKeys).hold().enter().hold().type("x");
        break;
    }
    EXPECT_EQ(runUtilityToEnd(), c.exitStatus);
    EXPECT_EQ(rig.programs.started.size(), c.lines.empty() ? 1u : 0u);
    EXPECT_EQ(rig.programs.endLines, c.lines);
    for (int handBacks : handBacksAtReport) EXPECT_EQ(handBacks, 1) << "the line comes after the hand-back";
    if (c.oldFile) EXPECT_EQ(rig.drives.file('A', "ZR.CNF") != defaultConfigFile(), c.way == Way::Save);
    else EXPECT_FALSE(rig.drives.file('A', "ZR.CNF").has_value());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndOfRun, ::testing::ValuesIn(kEndCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The host's name of the saved file where the drive set has one, what the host
// said of a failure beyond its code, the normal end only where there is no
// ZR.EXE at all, and a failure with no handler in force, which no ordinary input
// brings about.
class HostNamedDrives : public MemoryDrives {
public:
    std::string hostName(char drive, const std::string& name) const override {
        return std::string("/home/u/drive-") + drive + "/" + name;
    }
};

TEST(EndOfRunLine, NamesTheSavedFileAsTheHostNamesItAndAFailureNothingHandled) {
    TestRig rig;
    HostNamedDrives drives;
    WiredRun wired({rig.display, rig.keys, rig.clock, drives, rig.programs});
    zr::Run& run = wired.run;
    run.state.configFileName = "B:ZR.CNF";
    run.state.mainProgramAbsence = "no ZR.EXE in /home/u/dos";
    run.state.noMainProgramFile = true;
    EXPECT_EQ(endOfRunLine(run, kExitSavedNoMainProgram, nullptr),
              "zrconfig: saved B:ZR.CNF (/home/u/drive-B/ZR.CNF); no ZR.EXE in /home/u/dos, nothing started (the normal end without the finance package's ZR.EXE)");
    run.state.mainProgramAbsence = "ZR.EXE in /home/u/dos is neither executable nor a DOS program";
    run.state.noMainProgramFile = false;
    EXPECT_EQ(endOfRunLine(run, kExitMainProgramNotStarted, nullptr),
              "zrconfig: left without saving; ZR.EXE in /home/u/dos is neither executable nor a DOS program, "
              "nothing started");
    const Failure missing(FailureCode::DiskNotReady, 2520, "no directory /home/u/finance");
    EXPECT_EQ(endOfRunLine(run, kExitSaveFailed, &missing),
              "zrconfig: B:ZR.CNF was not saved: error 71 (Disk not Ready): no directory /home/u/finance");
    run.state.configFound = true;
    const Failure refused(FailureCode::DiskWriteProtect, 2520, "permission denied");
    EXPECT_EQ(endOfRunLine(run, kExitSaveFailed, &refused),
              "zrconfig: B:ZR.CNF was not saved: error 70 (Disk Write Protect): permission denied; the old file is "
              "unchanged");
    const Failure unhandled(FailureCode::FileNotFound);
    EXPECT_EQ(endOfRunLine(run, kExitUnhandledFailure, &unhandled),
              "zrconfig: ended by error 53 (File not found) with no handler in force; nothing saved, nothing started");
    run.state.configSaved = true;
    EXPECT_EQ(endOfRunLine(run, kExitUnhandledFailure, &unhandled),
              "zrconfig: ended by error 53 (File not found) with no handler in force; saved B:ZR.CNF "
              "(/home/u/drive-B/ZR.CNF), nothing started");
    EXPECT_EQ(endOfRunLine(run, 42, nullptr), "");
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
