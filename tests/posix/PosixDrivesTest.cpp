// The drive set on real directories: where a drive letter leads, how names are
// found, and what a save leaves in the directory when it succeeds and when the
// disk is full or the directory is read-only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "tests/posix/DriveDirectory.h"

namespace zr::test {
namespace {

using PosixDrivesTest = DriveDirectory;

TEST_F(PosixDrivesTest, SaveWritesTheUpperCaseNameInTheMappedDirectoryAndNothingElse) {
    PosixDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:zr.cnf", kEdited);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kNewFile);
    EXPECT_EQ(load(files, "B:ZR.CNF"), linesOf(kEdited));
}

TEST_F(PosixDrivesTest, NamesAreFoundWithoutRegardToCaseAndKeepTheirSpelling) {
    writeFile(dir / "zr.cnf", kOldFile);
    PosixDrives drives(lookup());
    FileTable files(drives);
    EXPECT_EQ(load(files, "B:ZR.CNF"), linesOf(kDefaults));
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"zr.cnf"});
    EXPECT_EQ(readFile(dir / "zr.cnf"), kNewFile);
}

TEST_F(PosixDrivesTest, TheExactSpellingWinsOverOtherCases) {
    writeFile(dir / "Zr.Cnf", "other\r\n\x1a");
    writeFile(dir / "ZR.CNF", kOldFile);
    PosixDrives drives(lookup());
    FileTable files(drives);
    EXPECT_EQ(load(files, "B:ZR.CNF")[4], " 7");
}

TEST_F(PosixDrivesTest, SavingKeepsThePermissionBitsOfTheOldFile) {
    writeFile(dir / "ZR.CNF", kOldFile);
    ASSERT_EQ(::chmod((dir / "ZR.CNF").c_str(), 0640), 0);
    PosixDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(modeOf(dir / "ZR.CNF"), 0640u);
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kNewFile);
}

TEST_F(PosixDrivesTest, ANewFileGetsTheUsualPermissionBits) {
    const mode_t previous = ::umask(022);
    PosixDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    ::umask(previous);
    EXPECT_EQ(modeOf(dir / "ZR.CNF"), 0644u);
}

// The messages name the directory that is not there: the drive's own, or the
// first one on its way that is missing.
TEST_F(PosixDrivesTest, AMappedDirectoryThatCannotBeOpenedIsNotReady) {
    writeFile(dir / "plain", "not a directory");
    auto withFile = [this](const std::string& setting) -> std::optional<std::string> {
        if (setting == "ZR_DRIVE_D") return (dir / "plain").string();
        if (setting == "ZR_DRIVE_A") return (dir / "gone/finance").string();
        return lookup()(setting);
    };
    PosixDrives drives(withFile);
    FileTable files(drives);
    const std::pair<const char*, fs::path> cases[] = {
        {"C:ZR.CNF", dir / "missing"}, {"D:ZR.CNF", dir / "plain"}, {"A:ZR.CNF", dir / "gone"}};
    for (const auto& [name, missing] : cases) {
        EXPECT_EQ(failureCodeOf([&] { files.openForReading(1, name); }), 71) << name;
        EXPECT_FALSE(files.isOpen(1));
        EXPECT_EQ(failureCodeOf([&] { files.openForWriting(1, name); }), 71) << name;
        EXPECT_FALSE(files.isOpen(1));
        EXPECT_EQ(failureDetailOf([&] { files.openForWriting(1, name); }), "no directory " + missing.string()) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(PosixDrivesTest, AMissingFileIs53) {
    PosixDrives drives(lookup());
    FileTable files(drives);
    EXPECT_EQ(failureCodeOf([&] { files.openForReading(1, "B:ZR.CNF"); }), 53);
    EXPECT_FALSE(files.isOpen(1));
}

TEST_F(PosixDrivesTest, ALetterWithoutASettingIsTheCurrentDirectory) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    {
        PosixDrives drives(lookup());
        FileTable files(drives);
        EXPECT_EQ(drives.directoryOf('A'), ".");
        save(files, "A:ZR.CNF", kEdited);
    }
    fs::current_path(before);
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kNewFile);
}

TEST_F(PosixDrivesTest, TheEnvironmentIsReadWhenTheDrivesAreMade) {
    ::setenv("ZR_DRIVE_B", dir.c_str(), 1);
    ::unsetenv("ZR_DRIVE_E");
    PosixDrives drives;
    ::setenv("ZR_DRIVE_E", "/nowhere", 1);
    ::unsetenv("ZR_DRIVE_B");
    EXPECT_EQ(drives.directoryOf('b'), dir.string());
    EXPECT_EQ(drives.directoryOf('E'), ".");
    ::unsetenv("ZR_DRIVE_E");

    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kNewFile);
}

TEST_F(PosixDrivesTest, AReplacementIsAHiddenNonDosNameUntilCommitted) {
    writeFile(dir / "ZR.CNF", kOldFile);
    PosixDrives drives(lookup());
    auto first = drives.createReplacement('B', "ZR.CNF");
    auto second = drives.createReplacement('B', "ZR.CNF");
    const std::set<std::string> names = namesIn(dir);
    ASSERT_EQ(names.size(), 3u);
    // ".ZR.CNF.tmp-XXXXXX": six random characters.
    const std::string prefix = ".ZR.CNF.tmp-";
    for (const auto& name : names) {
        if (name == "ZR.CNF") continue;
        EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
        EXPECT_EQ(name.size(), prefix.size() + 6) << name;
    }
    // A later run looking for the file finds the old one, not a replacement.
    std::array<std::uint8_t, kRecordSize> buffer{};
    EXPECT_EQ(drives.openExisting('B', "ZR.CNF")->readRecord(0, buffer.data()), 128u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), kOldFile);

    first->abandon();
    second.reset();  // dropped without a commit: abandoned as well
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kOldFile);
}

TEST_F(PosixDrivesTest, AReplacementLeftByAKilledRunIsRemovedByTheNextSave) {
    writeFile(dir / "ZR.CNF", kOldFile);
    PosixDrives drives(lookup());
    // A run killed in the middle of its save: the replacement is written, never
    // committed, and nobody abandons it.
    const pid_t killed = ::fork();
    if (killed == 0) {
        auto writer = drives.createReplacement('B', "ZR.CNF");
        std::array<std::uint8_t, kRecordSize> record{};
        std::copy(kNewFile.begin(), kNewFile.end(), record.begin());
        writer->writeRecord(0, record.data());
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string leftover = ".ZR.CNF.tmp-";
    const std::set<std::string> names = namesIn(dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.count("ZR.CNF"), 1u);
    EXPECT_EQ(names.begin()->rfind(leftover, 0), 0u) << *names.begin();  // '.' sorts first

    // The next run reads the old file past it, and its save removes it.
    FileTable files(drives);
    EXPECT_EQ(load(files, "B:ZR.CNF"), linesOf(kDefaults));
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kNewFile);
}

// A replacement is live while its writer holds its lock, whatever process number
// its name or its writer has: those of the same file that nobody holds are
// removed, those held, other files' and other kinds of entry stay.
TEST_F(PosixDrivesTest, OnlyReplacementsOfTheSameFileThatNoWriterHoldsAreRemoved) {
    writeFile(dir / "ZR.CNF", kOldFile);
    const std::set<std::string> removed = {
        ".ZR.CNF.tmp-a1B2c3",
        ".ZR.CNF.tmp-1-a1B2c3",  // named for a process that exists, as an earlier version named them
        ".ZR.CNF.tmp-" + std::to_string(::getpid()) + "-x",
    };
    const std::set<std::string> kept = {
        ".ZR.CNF.tmp-held",     // a writer holds its lock
        ".OTHER.CNF.tmp-a1B2c3",  // another file's
        "ZR.CNF.tmp-a1B2c3",      // not hidden
    };
    for (const auto& name : removed) writeFile(dir / name, "left over");
    for (const auto& name : kept) writeFile(dir / name, "someone's");
    ASSERT_TRUE(fs::create_directory(dir / ".ZR.CNF.tmp-directory"));
    ASSERT_EQ(::symlink("ZR.CNF", (dir / ".ZR.CNF.tmp-link").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / ".ZR.CNF.tmp-pipe").c_str(), 0600), 0);
    // The writer is another process, which holds the lock until it is told to end.
    int toldToEnd[2];
    ASSERT_EQ(::pipe(toldToEnd), 0);
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(toldToEnd[1]);
        const int fd = ::open((dir / ".ZR.CNF.tmp-held").c_str(), O_WRONLY);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        [[maybe_unused]] const ssize_t said = ::write(locked[1], &ok, 1);
        char end = 0;
        [[maybe_unused]] const ssize_t heard = ::read(toldToEnd[0], &end, 1);
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    PosixDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    ::close(toldToEnd[1]);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(toldToEnd[0]);
    ::close(locked[0]);
    ::close(locked[1]);

    std::set<std::string> expected = kept;
    expected.insert({"ZR.CNF", ".ZR.CNF.tmp-directory", ".ZR.CNF.tmp-link", ".ZR.CNF.tmp-pipe"});
    EXPECT_EQ(namesIn(dir), expected);
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kNewFile);
    for (const auto& name : kept) EXPECT_EQ(readFile(dir / name), "someone's") << name;
}

TEST_F(PosixDrivesTest, RecordsAreReadAt128ByteSteps) {
    std::string content(130, 'r');
    content[128] = 'X';
    writeFile(dir / "ZR.CNF", content);
    PosixDrives drives(lookup());
    auto reader = drives.openExisting('B', "zr.cnf");
    std::array<std::uint8_t, kRecordSize> buffer{};
    EXPECT_EQ(reader->readRecord(0, buffer.data()), 128u);
    EXPECT_EQ(reader->readRecord(1, buffer.data()), 2u);
    EXPECT_EQ(buffer[0], 'X');
    EXPECT_EQ(reader->readRecord(2, buffer.data()), 0u);
}

TEST_F(PosixDrivesTest, DiskFullAtCloseIs61AndLeavesTheOldFileIntact) {
    writeFile(dir / "ZR.CNF", kOldFile);
    PosixDrives drives(lookup());
    // The file-size limit makes the record write fail with EFBIG, as a full disk
    // would with ENOSPC. It is set in a child so that the test process keeps its own.
    const int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 97;
        FileTable files(drives);
        if (failureCodeOf([&] {
                files.openForWriting(1, "B:ZR.CNF");
                for (const auto& e : kEdited) files.writeLine(1, e);
            }) != 0)
            return 96;
        const int code = failureCodeOf([&] { files.closeFile(1); });
        if (files.isOpen(1)) return 95;
        return code;
    });
    EXPECT_EQ(status, 61);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kOldFile);
}

TEST_F(PosixDrivesTest, AReadOnlyDirectoryIs70AtOpeningAndLeavesTheOldFile) {
    writeFile(dir / "ZR.CNF", kOldFile);
    ASSERT_EQ(::chmod((dir / "ZR.CNF").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    PosixDrives drives(lookup());
    constexpr int kCannotDrop = 100;
    constexpr int kCannotReach = 101;
    // Permission bits do not stop root: as root the child gives up its privileges first.
    const int status = inChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return kCannotDrop;
        if (::access(dir.c_str(), X_OK) != 0) return kCannotReach;
        FileTable files(drives);
        const int code = failureCodeOf([&] { files.openForWriting(1, "B:ZR.CNF"); });
        if (files.isOpen(1)) return 95;
        return code;
    });
    if (status == kCannotDrop) GTEST_SKIP() << "running as root without the right to drop privileges";
    if (status == kCannotReach) GTEST_SKIP() << "the temporary directory is out of reach of an unprivileged user";
    EXPECT_EQ(status, 70);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(readFile(dir / "ZR.CNF"), kOldFile);
}

}  // namespace
}  // namespace zr::test
