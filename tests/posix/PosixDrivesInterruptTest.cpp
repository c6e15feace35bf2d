// File calls that fail on the way, on real directories: the drive set's calls go
// through a gate (posix/HostCalls.h) where a test makes one of them fail
// as the host would. A call interrupted by a signal is made again and the save and
// the load go through; any other failure on the way to the replacement fails the
// save and leaves the old file, among them an old file that cannot be looked at.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/posix/DriveDirectory.h"

namespace zr::test {
namespace {

// Fails the `occurrence`th call of that name (counted from 1) with the error; records
// every call it is asked about.
struct Injection {
    Injection(std::string name, int nth, int errorNumber) : call(std::move(name)), occurrence(nth), error(errorNumber) {}
    Injection() = default;

    std::string call;
    int occurrence = 0;
    int error = 0;

    std::vector<std::string> calls;
    std::map<std::string, int> seen;
    int injected = 0;

    HostCalls gate() {
        return HostCalls([this](std::string_view name) {
            calls.emplace_back(name);
            if (name != call || ++seen[call] != occurrence) return 0;
            ++injected;
            return error;
        });
    }
};

class PosixDrivesInterrupted : public DriveDirectory {
protected:
    // ZR.CNF is a link to the old file in store/, mode 0640, so that a save follows
    // the link as well as replacing a file.
    void SetUp() override {
        DriveDirectory::SetUp();
        ASSERT_TRUE(fs::create_directory(dir / "store"));
        writeFile(dir / "store/real.cnf", kOldFile);
        ASSERT_EQ(::chmod((dir / "store/real.cnf").c_str(), 0640), 0);
        ASSERT_EQ(::symlink("store/real.cnf", (dir / "ZR.CNF").c_str()), 0);
    }

    // A save, then a load, as the utility makes them; the failure code of the first
    // step that failed (0: none).
    int saveAndLoad(Injection& injection, std::vector<std::string>& loaded) {
        PosixDrives drives(lookup(), injection.gate());
        FileTable files(drives);
        return failureCodeOf([&] {
            save(files, "B:ZR.CNF", kEdited);
            loaded = load(files, "B:ZR.CNF");
        });
    }

    std::set<std::string> storeNames() const { return namesIn(dir / "store"); }
};

TEST_F(PosixDrivesInterrupted, EveryCallOfASaveAndALoadIsMadeAgainAfterASignal) {
    Injection clean;
    std::vector<std::string> loaded;
    ASSERT_EQ(saveAndLoad(clean, loaded), 0);
    ASSERT_EQ(loaded, linesOf(kEdited));
    // The calls that reach the disk all pass the gate.
    const std::set<std::string> names(clean.calls.begin(), clean.calls.end());
    EXPECT_EQ(names, (std::set<std::string>{"openat", "fstatat", "readlinkat", "fchown", "fchmod", "pwrite", "fsync",
                                            "renameat", "fstat", "pread"}));

    std::map<std::string, int> occurrences;
    for (const std::string& call : clean.calls) {
        const int occurrence = ++occurrences[call];
        SCOPED_TRACE(call + " #" + std::to_string(occurrence) + " interrupted");
        writeFile(dir / "store/real.cnf", kOldFile);
        Injection interrupted{call, occurrence, EINTR};
        loaded.clear();
        EXPECT_EQ(saveAndLoad(interrupted, loaded), 0);
        EXPECT_EQ(interrupted.injected, 1);
        EXPECT_EQ(loaded, linesOf(kEdited));
        EXPECT_EQ(readFile(dir / "store/real.cnf"), kNewFile);
        EXPECT_EQ(modeOf(dir / "store/real.cnf"), 0640u);
        EXPECT_EQ(storeNames(), std::set<std::string>{"real.cnf"});
        EXPECT_EQ(namesIn(dir), (std::set<std::string>{"ZR.CNF", "store"}));
    }
}

// A call on the way to the replacement fails: the save fails when the file is
// opened for writing, with the code of that error, and leaves everything as it
// was, with no replacement behind. Among them the old file that is there but cannot
// be looked at: its replacement would otherwise get other permissions unseen.
struct OpeningFault {
    const char* name;
    const char* call;
    int occurrence;
    int error;
    int code;
    const char* reason;  // what the messages add to the code
};

class FaultBeforeTheSave : public PosixDrivesInterrupted, public ::testing::WithParamInterface<OpeningFault> {};

TEST_P(FaultBeforeTheSave, FailsTheSaveAndLeavesTheOldFile) {
    const OpeningFault& f = GetParam();
    Injection injection{f.call, f.occurrence, f.error};
    PosixDrives drives(lookup(), injection.gate());
    FileTable files(drives);
    try {
        files.openForWriting(1, "B:ZR.CNF");
        ADD_FAILURE() << "the save did not fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.codeNumber(), f.code);
        EXPECT_EQ(failure.detail(), f.reason);
    }
    EXPECT_EQ(injection.injected, 1);
    EXPECT_FALSE(files.isOpen(1));
    EXPECT_EQ(readFile(dir / "store/real.cnf"), kOldFile);
    EXPECT_EQ(modeOf(dir / "store/real.cnf"), 0640u);
    EXPECT_EQ(storeNames(), std::set<std::string>{"real.cnf"});
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"ZR.CNF", "store"}));
}

// The first look finds the link, the second the file it leads to. A refusal is
// code 70 as a protected disk is, and says so.
INSTANTIATE_TEST_SUITE_P(PosixDrives, FaultBeforeTheSave,
                         ::testing::Values(OpeningFault{"OldFileUnseen_DeviceError", "fstatat", 2, EIO, 72, ""},
                                           OpeningFault{"OldFileUnseen_NoPermission", "fstatat", 2, EACCES, 70,
                                                        "permission denied"},
                                           OpeningFault{"OldFileUnseen_OutOfMemory", "fstatat", 2, ENOMEM, 72, ""},
                                           OpeningFault{"LinkUnreadable", "readlinkat", 1, EIO, 72, ""},
                                           OpeningFault{"PermissionsNotTaken", "fchmod", 1, EIO, 72, ""},
                                           OpeningFault{"PermissionsRefused", "fchmod", 1, EPERM, 70,
                                                        "operation not permitted"},
                                           OpeningFault{"OwnerNotTaken_DeviceError", "fchown", 1, EIO, 72, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Giving the replacement the old file's owner, or its group, is refused: the save
// goes on with the owner the process may give, and the permission bits kept.
TEST_F(PosixDrivesInterrupted, AnOwnerThatMayNotBeGivenIsNoFailure) {
    for (const int refusals : {1, 2}) {
        SCOPED_TRACE(std::to_string(refusals) + " refusals");
        writeFile(dir / "store/real.cnf", kOldFile);
        std::vector<std::string> calls;
        int refused = 0;
        PosixDrives drives(lookup(), HostCalls([&](std::string_view name) {
                               calls.emplace_back(name);
                               return name == "fchown" && refused < refusals ? (++refused, EPERM) : 0;
                           }));
        FileTable files(drives);
        EXPECT_EQ(failureCodeOf([&] { save(files, "B:ZR.CNF", kEdited); }), 0);
        EXPECT_EQ(refused, refusals);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "fchown"), 2) << "the owner and group, then the group";
        EXPECT_EQ(readFile(dir / "store/real.cnf"), kNewFile);
        EXPECT_EQ(modeOf(dir / "store/real.cnf"), 0640u);
        EXPECT_EQ(storeNames(), std::set<std::string>{"real.cnf"});
    }
}

}  // namespace
}  // namespace zr::test
