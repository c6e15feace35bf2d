// --set when the drive fails: a save that fails at any file call is reported with
// its code and meaning and leaves the old file as it was; a file that cannot be read
// is replaced, starting from the defaults, and that is said, unless another program
// holds it.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/ExitStatus.h"
#include "cli/SetCommand.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/MemoryDrives.h"

namespace zr::test {
namespace {

const DataDrive kDriveB{'B', "/data/b"};
const Entries kStored = {"\x1b\x40", "\x0c", "", "", " 3", " 1", "Y", "N"};

struct SaveFault {
    const char* name;
    MemoryDrives::Call call;
    DriveFault fault;
    const char* reported;
};

void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.name; }

class SetSaveFailure : public ::testing::TestWithParam<SaveFault> {};

TEST_P(SetSaveFailure, IsReportedAndKeepsTheOldFile) {
    MemoryDrives drives;
    drives.put('B', "ZR.CNF", configFileOf(kStored));
    drives.failAlways(GetParam().call, GetParam().fault);
    std::ostringstream err;
    EXPECT_EQ(setConfig(drives, kDriveB, {{"color1", "5"}}, LanguageChoice::ByContent, err), kExitNotSaved);
    EXPECT_EQ(err.str(), std::string("zrconfig: B:ZR.CNF in /data/b was not saved: ") + GetParam().reported + "\n");
    EXPECT_EQ(drives.file('B', "ZR.CNF"), configFileOf(kStored));
    EXPECT_EQ(drives.openReplacements(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SetSaveFailure,
    ::testing::Values(
        SaveFault{"create_not_ready", MemoryDrives::Call::Create, DriveFault::NotReady, "error 71 (Disk not Ready)"},
        SaveFault{"create_write_protected", MemoryDrives::Call::Create, DriveFault::WriteProtected,
                  "error 70 (Disk Write Protect)"},
        SaveFault{"create_no_free_entry", MemoryDrives::Call::Create, DriveFault::NoFreeEntry,
                  "error 67 (Too many files)"},
        SaveFault{"write_disk_full", MemoryDrives::Call::Write, DriveFault::DiskFull, "error 61 (Disk full)"},
        SaveFault{"write_device_error", MemoryDrives::Call::Write, DriveFault::DeviceError,
                  "error 72 (Disk Media Error)"},
        SaveFault{"commit_not_ready", MemoryDrives::Call::Commit, DriveFault::NotReady, "error 71 (Disk not Ready)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SetCommand, StartsFromTheDefaultsWhenTheFileCannotBeRead) {
    MemoryDrives drives;
    drives.put('B', "ZR.CNF", configFileOf(kStored));
    drives.failNext(MemoryDrives::Call::Read, DriveFault::DeviceError);
    std::ostringstream err;
    EXPECT_EQ(setConfig(drives, kDriveB, {{"color2", "4"}}, LanguageChoice::ByContent, err), kExitCommandDone);
    EXPECT_EQ(err.str(),
              "zrconfig: cannot read B:ZR.CNF in /data/b: error 72 (Disk Media Error); starting from the defaults\n");
    EXPECT_EQ(drives.file('B', "ZR.CNF"), configFileOf({"", "\x0c", "", "", " 7", " 4", "N", "Y"}));
}

// A file held by another program reads as write-protected: the file is left to it.
TEST(SetCommand, WritesNothingWhenTheFileCannotBeReadBecauseItIsHeld) {
    MemoryDrives drives;
    drives.put('B', "ZR.CNF", configFileOf(kStored));
    drives.failNext(MemoryDrives::Call::Read, DriveFault::WriteProtected);
    std::ostringstream err;
    EXPECT_EQ(setConfig(drives, kDriveB, {{"color2", "4"}}, LanguageChoice::ByContent, err), kExitNotSaved);
    EXPECT_EQ(err.str(),
              "zrconfig: B:ZR.CNF in /data/b was not saved: it cannot be read: error 70 (Disk Write Protect)\n");
    EXPECT_EQ(drives.file('B', "ZR.CNF"), configFileOf(kStored));
    EXPECT_EQ(drives.openReplacements(), 0);
}

TEST(SetCommand, TouchesNoDriveWhenAValueIsBad) {
    MemoryDrives drives;
    drives.put('B', "ZR.CNF", configFileOf(kStored));
    std::ostringstream err;
    EXPECT_EQ(setConfig(drives, kDriveB, {{"color2", "4"}, {"brand-pc", "?"}}, LanguageChoice::ByContent, err),
              kExitBadSetting);
    EXPECT_EQ(err.str(), "zrconfig: brand-pc=?: the answer is Y or N\n");
    EXPECT_TRUE(drives.calls().empty());
}

}  // namespace
}  // namespace zr::test
