// Every fault of the drive layer at every call that loading and saving make, each
// in a whole run: drive B chosen, one full pass through the eight fields that
// changes every entry, Enter at the confirmation, a key for each report. Each row
// says what the user sees next, how the run ends, and what ZR.CNF holds afterwards:
// the old file byte for byte or the new one complete, never anything in between.
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/doubles/FullPass.h"
#include "tests/main/MainRig.h"

namespace zr::test {
namespace {

using Call = MemoryDrives::Call;
using F = DriveFault;

constexpr int kAlways = 1 << 30;  // failAlways
constexpr int kNoFault = 0;

// ZR.CNF on drive B before the run, and the entries the full pass makes.
const Entries& kOldEntries = kPassOldEntries;
const Entries& kNewEntries = kPassNewEntries;

enum class Before { Loaded, Defaults };  // what the configuration screen starts from
enum class After { OldFile, NewFile };   // what ZR.CNF holds when the run has ended

struct Row {
    const char* name;
    Call call;
    DriveFault fault;
    int times;          // consecutive failures of that call (kAlways: every one)
    Before before;
    int code;           // the failure code of the first report; 0: no report
    int location;       // its location number
    int reportsAt1620;  // further reports while the files are closed at the end
    int exitStatus;
    bool mainStarted;
    After after;
};

constexpr Before L = Before::Loaded;
constexpr Before D = Before::Defaults;
constexpr After Old = After::OldFile;
constexpr After New = After::NewFile;
constexpr int S = kExitSaveFailed;

// Loading: any fault while opening or reading the first record gives the defaults
// (the code is never shown), and the pass then saves as usual.
// Opening for writing (Create): the report at 2400, nothing was written, the old
// file stays. The fault's code is the one failureCodeFor gives; 61 brings the
// disk-full line wherever it comes from.
// The record write and the commit at the close (2520): disk full ends the file
// (the replacement is thrown away, nothing is left to close); any other fault
// leaves it open with its bytes, so closing at the end of the report (1620) writes
// the complete file once the drive answers again. It is tried three times; a fault
// that persists beyond that is given up and the old file stays.
const Row kRows[] = {
    {"NoFault", Call::Open, F::NoSuchFile, kNoFault, L, 0, 0, 0, 0, true, New},

    {"Open_NoSuchFile", Call::Open, F::NoSuchFile, 1, D, 0, 0, 0, 0, true, New},
    {"Open_NotReady", Call::Open, F::NotReady, 1, D, 0, 0, 0, 0, true, New},
    {"Open_WriteProtected", Call::Open, F::WriteProtected, 1, D, 0, 0, 0, 0, true, New},
    {"Open_NoFreeEntry", Call::Open, F::NoFreeEntry, 1, D, 0, 0, 0, 0, true, New},
    {"Open_DiskFull", Call::Open, F::DiskFull, 1, D, 0, 0, 0, 0, true, New},
    {"Open_DeviceError", Call::Open, F::DeviceError, 1, D, 0, 0, 0, 0, true, New},

    {"Read_NoSuchFile", Call::Read, F::NoSuchFile, 1, D, 0, 0, 0, 0, true, New},
    {"Read_NotReady", Call::Read, F::NotReady, 1, D, 0, 0, 0, 0, true, New},
    {"Read_WriteProtected", Call::Read, F::WriteProtected, 1, D, 0, 0, 0, 0, true, New},
    {"Read_NoFreeEntry", Call::Read, F::NoFreeEntry, 1, D, 0, 0, 0, 0, true, New},
    {"Read_DiskFull", Call::Read, F::DiskFull, 1, D, 0, 0, 0, 0, true, New},
    {"Read_DeviceError", Call::Read, F::DeviceError, 1, D, 0, 0, 0, 0, true, New},

    {"Create_NoSuchFile", Call::Create, F::NoSuchFile, 1, L, 53, 2400, 0, S, false, Old},
    {"Create_NotReady", Call::Create, F::NotReady, 1, L, 71, 2400, 0, S, false, Old},
    {"Create_WriteProtected", Call::Create, F::WriteProtected, 1, L, 70, 2400, 0, S, false, Old},
    {"Create_NoFreeEntry", Call::Create, F::NoFreeEntry, 1, L, 67, 2400, 0, S, false, Old},
    {"Create_DiskFull", Call::Create, F::DiskFull, 1, L, 61, 2400, 0, S, false, Old},
    {"Create_DeviceError", Call::Create, F::DeviceError, 1, L, 72, 2400, 0, S, false, Old},
    {"Create_NotReadyAlways", Call::Create, F::NotReady, kAlways, L, 71, 2400, 0, S, false, Old},

    {"Write_NoSuchFile", Call::Write, F::NoSuchFile, 1, L, 53, 2520, 0, S, false, New},
    {"Write_NotReady", Call::Write, F::NotReady, 1, L, 71, 2520, 0, S, false, New},
    {"Write_WriteProtected", Call::Write, F::WriteProtected, 1, L, 70, 2520, 0, S, false, New},
    {"Write_NoFreeEntry", Call::Write, F::NoFreeEntry, 1, L, 67, 2520, 0, S, false, New},
    {"Write_DiskFull", Call::Write, F::DiskFull, 1, L, 61, 2520, 0, S, false, Old},
    {"Write_DeviceError", Call::Write, F::DeviceError, 1, L, 72, 2520, 0, S, false, New},

    {"Write_NoSuchFileThrice", Call::Write, F::NoSuchFile, 3, L, 53, 2520, 2, S, false, New},
    {"Write_NotReadyThrice", Call::Write, F::NotReady, 3, L, 71, 2520, 2, S, false, New},
    {"Write_WriteProtectedThrice", Call::Write, F::WriteProtected, 3, L, 70, 2520, 2, S, false, New},
    {"Write_NoFreeEntryThrice", Call::Write, F::NoFreeEntry, 3, L, 67, 2520, 2, S, false, New},
    {"Write_DiskFullThrice", Call::Write, F::DiskFull, 3, L, 61, 2520, 0, S, false, Old},
    {"Write_DeviceErrorThrice", Call::Write, F::DeviceError, 3, L, 72, 2520, 2, S, false, New},

    {"Write_NoSuchFileAlways", Call::Write, F::NoSuchFile, kAlways, L, 53, 2520, 3, S, false, Old},
    {"Write_NotReadyAlways", Call::Write, F::NotReady, kAlways, L, 71, 2520, 3, S, false, Old},
    {"Write_WriteProtectedAlways", Call::Write, F::WriteProtected, kAlways, L, 70, 2520, 3, S, false, Old},
    {"Write_NoFreeEntryAlways", Call::Write, F::NoFreeEntry, kAlways, L, 67, 2520, 3, S, false, Old},
    {"Write_DiskFullAlways", Call::Write, F::DiskFull, kAlways, L, 61, 2520, 0, S, false, Old},
    {"Write_DeviceErrorAlways", Call::Write, F::DeviceError, kAlways, L, 72, 2520, 3, S, false, Old},

    {"Commit_NoSuchFile", Call::Commit, F::NoSuchFile, 1, L, 53, 2520, 0, S, false, New},
    {"Commit_NotReady", Call::Commit, F::NotReady, 1, L, 71, 2520, 0, S, false, New},
    {"Commit_WriteProtected", Call::Commit, F::WriteProtected, 1, L, 70, 2520, 0, S, false, New},
    {"Commit_NoFreeEntry", Call::Commit, F::NoFreeEntry, 1, L, 67, 2520, 0, S, false, New},
    {"Commit_DiskFull", Call::Commit, F::DiskFull, 1, L, 61, 2520, 0, S, false, Old},
    {"Commit_DeviceError", Call::Commit, F::DeviceError, 1, L, 72, 2520, 0, S, false, New},

    {"Commit_NoSuchFileThrice", Call::Commit, F::NoSuchFile, 3, L, 53, 2520, 2, S, false, New},
    {"Commit_NotReadyThrice", Call::Commit, F::NotReady, 3, L, 71, 2520, 2, S, false, New},
    {"Commit_WriteProtectedThrice", Call::Commit, F::WriteProtected, 3, L, 70, 2520, 2, S, false, New},
    {"Commit_NoFreeEntryThrice", Call::Commit, F::NoFreeEntry, 3, L, 67, 2520, 2, S, false, New},
    {"Commit_DiskFullThrice", Call::Commit, F::DiskFull, 3, L, 61, 2520, 0, S, false, Old},
    {"Commit_DeviceErrorThrice", Call::Commit, F::DeviceError, 3, L, 72, 2520, 2, S, false, New},

    {"Commit_NoSuchFileAlways", Call::Commit, F::NoSuchFile, kAlways, L, 53, 2520, 3, S, false, Old},
    {"Commit_NotReadyAlways", Call::Commit, F::NotReady, kAlways, L, 71, 2520, 3, S, false, Old},
    {"Commit_WriteProtectedAlways", Call::Commit, F::WriteProtected, kAlways, L, 70, 2520, 3, S, false, Old},
    {"Commit_NoFreeEntryAlways", Call::Commit, F::NoFreeEntry, kAlways, L, 67, 2520, 3, S, false, Old},
    {"Commit_DiskFullAlways", Call::Commit, F::DiskFull, kAlways, L, 61, 2520, 0, S, false, Old},
    {"Commit_DeviceErrorAlways", Call::Commit, F::DeviceError, kAlways, L, 72, 2520, 3, S, false, Old},
};

// Rows are named in failure messages by their name.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Row 25 of a report: ERROR # nn   LINE  llll  RUN ABORTED, then the prompt for a
// key from column 40.
std::string reportRow(int code, int location) {
    std::string row = "ERROR # " + std::to_string(code) + "   LINE  " + std::to_string(location) + "  RUN ABORTED";
    row.resize(39, ' ');
    row += "Press any key to continue";
    row.resize(80, ' ');
    return row;
}

bool isReport(const Snapshot& s) { return s.rows[24].find("Press any key to continue") != std::string::npos; }
bool isConfigScreen(const Snapshot& s) { return s.rows[0].find("SYSTEM CONFIGURATION") != std::string::npos; }

class FaultMatrix : public MainRig, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        const Row& r = GetParam();
        rig.drives.put('B', "ZR.CNF", configFileOf(kOldEntries));
        provideMainProgram();
        recordWaits();
        rig.programs.onStart = [this] { atStart = rig.display.rows(); };
        if (r.times != kNoFault) rig.drives.failNext(r.call, r.fault, r.times);

        rig.press("[Hold]b" + kPassKeys + "[Hold][Enter]");
        const int reports = (r.code != 0 ? 1 : 0) + r.reportsAt1620;
        for (int n = 0; n < reports; ++n) rig.press("[Hold]x");
    }

    std::vector<std::string> atStart;  // the screen when ZR.EXE is started
};

TEST_P(FaultMatrix, TheUserSeesWhatHappenedAndTheFileIsOldOrNewNeverBroken) {
    const Row& r = GetParam();
    const int status = runUtilityToEnd();

    // How the run ended.
    EXPECT_EQ(status, r.exitStatus);
    EXPECT_EQ(rig.programs.started.size(), r.mainStarted ? 1u : 0u);
    EXPECT_EQ(rig.keys.remaining(), 0u) << "a key for every report, and no more reports than that";
    EXPECT_EQ(rig.display.handBacks(), 1);

    // What the configuration screen started from.
    ASSERT_FALSE(waits.empty());
    const Snapshot* firstScreen = nullptr;
    for (const Snapshot& s : waits)
        if (isConfigScreen(s)) {
            firstScreen = &s;
            break;
        }
    ASSERT_NE(firstScreen, nullptr) << "the configuration screen never waited for a key";
    if (r.before == Before::Defaults) {
        ASSERT_EQ(pauses.size(), 1u);
        EXPECT_EQ(trimmed(pauses[0].rows[24]), "USING DEFAULT CONFIGURATION");
        EXPECT_EQ(trimmed(firstScreen->rows[4]),
                  "PRINT INIT =                                     COLOR #1 = 7   COLOR #2 = 0");
    } else {
        EXPECT_TRUE(pauses.empty()) << "no defaults message";
        EXPECT_EQ(trimmed(firstScreen->rows[4]),
                  "PRINT INIT = 27  64                              COLOR #1 = 3   COLOR #2 = 5");
    }

    // The reports, in order: the failure at 2400 or 2520, then each failed close.
    std::vector<std::string> shown;
    const Snapshot* firstReport = nullptr;
    for (const Snapshot& s : waits)
        if (isReport(s)) {
            if (!firstReport) firstReport = &s;
            shown.push_back(s.rows[24]);
        }
    std::vector<std::string> expected;
    if (r.code != 0) expected.push_back(reportRow(r.code, r.location));
    for (int n = 0; n < r.reportsAt1620; ++n) expected.push_back(reportRow(r.code, 1620));
    EXPECT_EQ(shown, expected);
    if (firstReport) {
        // The line below the answer, moved up by the report's line end.
        const std::string warning = "DISK FULL..MAY HAVE LOST END OF DATA FILE";
        EXPECT_EQ(trimmed(firstReport->rows[20]), r.code == 61 ? "Is change Correct(Y/N)Y" : "");
        EXPECT_EQ(trimmed(firstReport->rows[21]), r.code == 61 ? warning : "Is change Correct(Y/N)Y");
    }
    if (r.mainStarted) {
        ASSERT_EQ(atStart.size(), 25u);
        EXPECT_EQ(trimmed(atStart[24]), " LOADING MAIN PROGRAM  Please wait...");
    }

    // The file: exactly the old bytes or exactly the new ones, nothing left open.
    const Entries& entries = r.after == After::OldFile ? kOldEntries : kNewEntries;
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), configFileOf(entries));
    EXPECT_EQ(rig.drives.openReplacements(), 0);
    EXPECT_FALSE(rig.files.isOpen(1));
    // The next run reads all eight entries from it.
    rig.drives.clearFaults();
    rig.files.openForReading(1, "B:ZR.CNF");
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(rig.files.readLine(1), entries[static_cast<std::size_t>(n - 1)]) << n;
    rig.files.closeFile(1);
}

INSTANTIATE_TEST_SUITE_P(Drive, FaultMatrix, ::testing::ValuesIn(kRows),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::test
