// Saving: the eight lines of the record in one 128-byte record of the file, the
// handler ReportSaveFailure while the file is written, and the location numbers of
// the failures.
#include <gtest/gtest.h>

#include <cctype>

#include "screen/EditSequence.h"
#include "screen/SaveConfig.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/screen/ScreenRig.h"

namespace zr::test {
namespace {

// Calls saveConfig directly, without the screen, so the handler seen afterwards is the one that
// saveConfig itself leaves in force.
TEST(SaveConfig, WritesTheDefaultRecordAsItsExactBytes) {
    ScreenRig rig;
    saveConfig(rig.run);
    EXPECT_EQ(rig.savedFile(), defaultConfigFile());
    EXPECT_EQ(rig.run.state.handler, FailureHandler::ReportSaveFailure) << "the screen sets LeaveScreen after it";
    EXPECT_FALSE(rig.files.isOpen(1));
    // The whole list is compared, so an extra drive call or another order fails as well: one
    // create, one write of record 0, then the commit.
    EXPECT_EQ(rig.drives.calls(), (std::vector<std::string>{"create B:ZR.CNF", "write 0", "commit"}));
}

TEST(SaveConfig, ClosesFileOneBeforeItOpensIt) {
    ScreenRig rig;
    rig.drives.put('B', "ZR.CNF", defaultConfigFile());
    // File number 1 is left open on the very file to be saved, so the save succeeds only if that
    // number is freed first.
    rig.files.openForReading(1, "B:ZR.CNF");
    rig.run.state.record.entries = {"\x1b", "", "", "", " 1", " 2", "Y", "N"};
    saveConfig(rig.run);
    // The three empty code entries show as bare line ends after the first line. The zero bytes
    // come from the resize below, because a literal with embedded zeros would be cut at the first
    // one when converted to a string.
    std::string expected = "\x1b\r\n\r\n\r\n\r\n 1\r\n 2\r\nY\r\nN\r\n\x1a";
    expected.resize(128, '\0');
    EXPECT_EQ(rig.savedFile(), expected);
    EXPECT_FALSE(rig.files.isOpen(1));
}

struct SaveFailureCase {
    const char* name;
    MemoryDrives::Call call;
    DriveFault fault;
    int code;
    int location;
};

void PrintTo(const SaveFailureCase& c, std::ostream* out) { *out << c.name; }

// The location tells the two stages apart: every Create fault gives 2400 and every Write fault
// 2520. NotReady appears in both, with the same code 71, so only the location shows where it
// struck.
const SaveFailureCase kSaveFailures[] = {
    {"write-protected at the open", MemoryDrives::Call::Create, DriveFault::WriteProtected, 70, 2400},
    {"no directory entry at the open", MemoryDrives::Call::Create, DriveFault::NoFreeEntry, 67, 2400},
    {"drive not ready at the open", MemoryDrives::Call::Create, DriveFault::NotReady, 71, 2400},
    {"disk full at the close", MemoryDrives::Call::Write, DriveFault::DiskFull, 61, 2520},
    {"drive not ready at the close", MemoryDrives::Call::Write, DriveFault::NotReady, 71, 2520},
    {"device error at the close", MemoryDrives::Call::Write, DriveFault::DeviceError, 72, 2520},
};

class SaveFailure : public ::testing::TestWithParam<SaveFailureCase> {};

// Through the whole screen: the typical pass, Enter at the confirmation, and a
// failing drive.
TEST_P(SaveFailure, PropagatesWithItsLocationAndReportSaveFailureInForce) {
    const SaveFailureCase& c = GetParam();
    ScreenRig rig;
    // Armed before the screen runs; the fault waits for the first call of its kind, which comes
    // after the confirmation.
    rig.drives.failNext(c.call, c.fault);
    rig.press("27 64[Enter][Enter][Enter][Enter]3[Enter]1[Enter]Y[Enter]N[Enter][Hold][Enter]");
    try {
        runConfigScreen(rig.run);
        FAIL() << "the save succeeded";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.codeNumber(), c.code);
        EXPECT_EQ(failure.location(), c.location);
    }
    // The failure leaves the screen before LeaveScreen is set, so the handler for a failed save is
    // still the one in force.
    EXPECT_EQ(rig.run.state.handler, FailureHandler::ReportSaveFailure);
    EXPECT_EQ(rig.run.state.record.entries,
              (decltype(ConfigRecord::entries){"\x1b\x40", "", "", "", " 3", " 1", "Y", "N"}))
        << "the record already holds the new values";
    // The report that follows starts at the line below the answer.
    EXPECT_EQ(trimmed(rig.row(23)), "Is change Correct(Y/N)Y");
    EXPECT_EQ(cursorOf(rig), (Cursor{24, 1}));
}

// Only letters and digits are kept for the test name, so the names in the table must differ in
// more than blanks and hyphens.
INSTANTIATE_TEST_SUITE_P(Faults, SaveFailure, ::testing::ValuesIn(kSaveFailures), [](const auto& testInfo) {
    std::string name;
    for (const char* p = testInfo.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

}  // namespace
}  // namespace zr::test
