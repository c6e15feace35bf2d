// Print jobs stored as files: their names, the print directory the settings give,
// and what a store leaves on the disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "posix/PosixPrintJobStore.h"
#include "tests/doubles/CaseNames.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

// The initialiser order of WallTime is year, month, day, hour, minute, second, as the cases and
// their expected names show.
struct NameCase {
    WallTime time;
    int number;
    std::string name;
};

// GoogleTest finds this overload through the argument's namespace and prints the expected name in
// a failure, not the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class JobName : public ::testing::TestWithParam<NameCase> {};

TEST_P(JobName, DateTimeAndNumber) { EXPECT_EQ(printJobFileName(GetParam().time, GetParam().number), GetParam().name); }

// Three digits is the least width of the number, not a limit: 12 becomes 012, while 1000 keeps its
// four digits and nothing is cut off.
INSTANTIATE_TEST_SUITE_P(Times, JobName,
                         ::testing::Values(NameCase{{2024, 5, 1, 14, 3, 7}, 1, "2024-05-01_14-03-07_001.prn"},
                                           NameCase{{1999, 12, 31, 23, 59, 59}, 12, "1999-12-31_23-59-59_012.prn"},
                                           NameCase{{2030, 1, 9, 0, 0, 0}, 999, "2030-01-09_00-00-00_999.prn"},
                                           NameCase{{2030, 1, 9, 0, 0, 0}, 1000, "2030-01-09_00-00-00_1000.prn"}),
                         PrintedName{});

// The pairs sit on both sides of each step: 999 jobs still fit three digits, 1000 need four, 10000
// need five.
TEST(JobNames, TheDigitsOfARunAreThoseOfItsLastNumber) {
    for (const auto& [jobs, digits] : {std::pair<std::size_t, int>{1, 3}, {999, 3}, {1000, 4}, {9999, 4}, {10000, 5}})
        EXPECT_EQ(jobNumberDigits(jobs), digits) << jobs;
    // The third argument sets the width for a whole run, so job 7 of a run that reaches 1000 is
    // padded to 0007 and still sorts before it.
    EXPECT_EQ(printJobFileName({2030, 1, 9, 0, 0, 0}, 7, 4), "2030-01-09_00-00-00_0007.prn");
}

// Both the hour and the number go from one digit to two here (9 to 10). Without zero padding, "10"
// would sort before "9" and the comparison would fail.
TEST(JobNames, SortInTheOrderOfPrinting) {
    std::vector<std::string> names;
    for (const WallTime time : {WallTime{2024, 5, 1, 9, 59, 59}, WallTime{2024, 5, 1, 10, 0, 0}})
        for (int number = 1; number <= 12; ++number) names.push_back(printJobFileName(time, number));
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
}

// The settings are given in the order print directory, data home, home.
struct DirectoryCase {
    const char* name;
    PrintDirectorySettings settings;
    // Empty when the settings lead to no directory at all.
    std::optional<std::string> directory;
};

void PrintTo(const DirectoryCase& c, std::ostream* out) { *out << c.name; }

class PrintDirectoryRule : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(PrintDirectoryRule, FromTheSettings) { EXPECT_EQ(printDirectory(GetParam().settings), GetParam().directory); }

// The first usable setting wins. A print directory is taken unchanged, even a relative one; a data
// home gets /zrconfig/print added and is passed over when relative or empty; home gets
// /.local/share/zrconfig/print.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrintDirectoryRule,
    ::testing::Values(
        DirectoryCase{"PrintDirFirst", {"/srv/jobs", "/home/u/data", "/home/u"}, "/srv/jobs"},
        DirectoryCase{"RelativePrintDirAsItIs", {"jobs", {}, "/home/u"}, "jobs"},
        DirectoryCase{"DataHome", {{}, "/home/u/data", "/home/u"}, "/home/u/data/zrconfig/print"},
        DirectoryCase{"EmptyPrintDirIsUnset", {"", "/home/u/data", "/home/u"}, "/home/u/data/zrconfig/print"},
        DirectoryCase{"HomeWithoutDataHome", {{}, {}, "/home/u"}, "/home/u/.local/share/zrconfig/print"},
        DirectoryCase{"RelativeDataHomeIsUnset", {{}, "data", "/home/u"}, "/home/u/.local/share/zrconfig/print"},
        DirectoryCase{"EmptyDataHomeIsUnset", {{}, "", "/home/u"}, "/home/u/.local/share/zrconfig/print"},
        DirectoryCase{"NoHome", {{}, {}, {}}, std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Gives each test its own empty directory and a fixed time, so the full path of a stored job can
// be predicted.
class JobStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable string, and the real path is
        // known only after the call.
        std::string pattern = (fs::temp_directory_path() / "zr-jobs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file that cannot be opened reads as an empty string, so compare with content that is not
    // empty.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sorted because directory_iterator promises no order.
    std::vector<std::string> names(const fs::path& directory) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(directory)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    WallTime time_{2024, 5, 1, 14, 3, 7};
};

TEST_F(JobStore, MakesTheDirectoryAndKeepsTheBytesInNumberedFiles) {
    // None of these three levels exists yet, so the store has to make them all.
    const fs::path print = dir_ / "share" / "zrconfig" / "print";
    PosixPrintJobStore store(print.string(), [this] { return time_; });
    std::string job;
    // Every byte value once, so a stop at a zero byte or a translated line end would show in the
    // comparison.
    for (int code = 0; code < 256; ++code) job += static_cast<char>(code);
    const StoredJob first = store.store({.bytes = job});
    const StoredJob second = store.store({.bytes = "\x1b@second\f"});
    ASSERT_TRUE(first.stored) << first.failure;
    ASSERT_TRUE(second.stored) << second.failure;
    // The clock stands still, so only the number tells the two jobs apart.
    EXPECT_EQ(first.path, (print / "2024-05-01_14-03-07_001.prn").string());
    EXPECT_EQ(second.path, (print / "2024-05-01_14-03-07_002.prn").string());
    EXPECT_EQ(read(first.path), job);
    EXPECT_EQ(read(second.path), "\x1b@second\f");
    EXPECT_EQ(fs::status(print).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(first.path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(JobStore, ATakenNameIsLeftAsItIsAndTheNextNumberUsed) {
    std::ofstream(dir_ / "2024-05-01_14-03-07_001.prn") << "an earlier run's job";
    // The link's target does not exist. A check that follows links would call this name free, and
    // creating the file through it would make "elsewhere".
    fs::create_symlink(dir_ / "elsewhere", dir_ / "2024-05-01_14-03-07_002.prn");
    PosixPrintJobStore store(dir_.string(), [this] { return time_; });
    const StoredJob stored = store.store({.bytes = "new"});
    ASSERT_TRUE(stored.stored) << stored.failure;
    EXPECT_EQ(stored.path, (dir_ / "2024-05-01_14-03-07_003.prn").string());
    EXPECT_EQ(read(dir_ / "2024-05-01_14-03-07_001.prn"), "an earlier run's job");
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
    EXPECT_EQ(read(stored.path), "new");
}

TEST_F(JobStore, ADirectoryThatCannotBeMadeIsNamed) {
    // A regular file where a directory is needed makes the failure certain even for root, whom
    // permissions would not stop.
    std::ofstream(dir_ / "file") << "x";
    PosixPrintJobStore store((dir_ / "file" / "print").string(), [this] { return time_; });
    const StoredJob stored = store.store({.bytes = "job"});
    EXPECT_FALSE(stored.stored);
    // The reason names the directory asked for first, then the part of the path that failed.
    EXPECT_EQ(stored.failure, "cannot make the print directory " + (dir_ / "file" / "print").string() + ": " +
                                  (dir_ / "file").string() + ": Not a directory");
    EXPECT_EQ(names(dir_), std::vector<std::string>{"file"});
}

TEST_F(JobStore, AJobThatDoesNotFitLeavesNoFile) {
    // A file-size limit of a few bytes: the write fails as a full disk would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set in the child because the limit and the ignored signal last as long as the process.
        // Unless ignored, SIGXFSZ would kill the child at the limit instead of letting the write
        // fail. The job's 100 bytes exceed the 16 allowed.
        struct rlimit limit {16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        PosixPrintJobStore store(dir_.string(), [this] { return time_; });
        // The result travels back as the exit status. _exit leaves at once, so the child runs
        // neither the remaining tests nor TearDown, which would delete the directory the parent
        // still checks.
        const StoredJob stored = store.store({.bytes = std::string(100, 'x')});
        ::_exit(!stored.stored && stored.failure.find("cannot write") == 0 ? 0 : 1);
    }
    int status = 0;
    // The child must have ended before the directory is looked at.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(names(dir_).empty()) << ::testing::PrintToString(names(dir_));
}

}  // namespace
}  // namespace zr::test
