// The print spool read back after the DOS emulator ended: the jobs in print order,
// the exit code, and the jobs turned into job files of exactly their bytes, named
// by the store, or left in the spool from the first that could not be stored.
#include "posix/SpoolCollection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "posix/FileDescriptor.h"
#include "posix/PosixPrintJobStore.h"

namespace zr {
namespace {

namespace fs = std::filesystem;
using spool::JobFile;
using spool::JobState;

TEST(SpoolJobs, CompleteJobsByNumberThenTheOneBeingPrinted) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<JobFile> jobs;
    };
    const std::vector<Case> cases = {
        {"Empty", {}, {}},
        {"OnlyTheOtherFiles", {"RESIDENT.TXT", "EXITCODE.TXT", "ZRPRINT.COM"}, {}},
        {"ByNumberNotByListing",
         {"JOB00010.PRN", "RESIDENT.TXT", "JOB00002.PRN", "JOB00001.PRN"},
         {{1, JobState::complete}, {2, JobState::complete}, {10, JobState::complete}}},
        {"TheOpenJobLast",
         {"JOB00003.OPN", "JOB00001.PRN", "JOB00002.PRN", "EXITCODE.TXT"},
         {{1, JobState::complete}, {2, JobState::complete}, {3, JobState::open}}},
        {"AnOpenJobAloneWhenTheEmulatorDiedInTheFirst", {"JOB00001.OPN", "RESIDENT.TXT"}, {{1, JobState::open}}},
        {"NamesThatAreNoJobsPassedOver",
         {"job00001.prn", "JOB00001.TXT", "JOB0001.PRN", "JOB00000.PRN", "JOB00004.PRN", "REPORT.PRN"},
         {{4, JobState::complete}}},
        {"CompleteBeforeOpenWhateverTheNumbers",
         {"JOB00002.OPN", "JOB00005.PRN"},
         {{5, JobState::complete}, {2, JobState::open}}},
    };
    for (const Case& c : cases) EXPECT_EQ(jobsInPrintOrder(c.names), c.jobs) << c.name;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A store that refuses from its nth job on, in front of the real one.
class RefusingStore : public PrintJobStore {
public:
    RefusingStore(PrintJobStore& store, int refuseFrom) : store_(store), refuseFrom_(refuseFrom) {}
    StoredJob store(std::string_view bytes) override {
        if (++count_ >= refuseFrom_) return {.failure = "the disk is full"};
        return store_.store(bytes);
    }

private:
    PrintJobStore& store_;
    int refuseFrom_;
    int count_ = 0;
};

class Spool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zr-spool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(spool());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path spool() const { return root_ / "spool"; }
    fs::path print() const { return root_ / "print"; }
    FileDescriptor openSpool() const { return FileDescriptor(::open(spool().c_str(), O_RDONLY | O_DIRECTORY)); }
    PosixPrintJobStore store() const {
        return PosixPrintJobStore(print().string(), [] { return WallTime{2026, 1, 5, 10, 0, 0}; });
    }

    fs::path root_;
};

TEST_F(Spool, ReadsTheMarkerTheExitCodeAndTheJobs) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        bool resident;
        std::optional<int> exitCode;
    };
    const std::vector<Case> cases = {
        {"Nothing", {}, false, std::nullopt},
        {"LoadedAndEnded", {{"RESIDENT.TXT", ""}, {"EXITCODE.TXT", "3\r\n"}}, true, 3},
        {"LoadedAndCutShort", {{"RESIDENT.TXT", ""}, {"JOB00001.OPN", "x"}}, true, std::nullopt},
        {"AnExitRecordThatIsNone", {{"RESIDENT.TXT", ""}, {"EXITCODE.TXT", "3"}}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(spool());
        fs::create_directories(spool());
        for (const auto& [name, bytes] : c.files) writeAll(spool() / name, bytes);
        const FileDescriptor directory = openSpool();
        const SpoolContents contents = readSpool(directory.get());
        EXPECT_EQ(contents.resident, c.resident);
        EXPECT_EQ(contents.exitCode, c.exitCode);
    }
}

// Each job becomes a job file of exactly its bytes, in print order, and leaves the
// spool; a job without bytes makes no file.
TEST_F(Spool, JobsBecomeJobFilesInPrintOrder) {
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    const std::string longJob(70000, '\x1b');
    writeAll(spool() / "JOB00001.PRN", every);
    writeAll(spool() / "JOB00002.PRN", "");
    writeAll(spool() / "JOB00003.PRN", longJob);
    writeAll(spool() / "JOB00004.OPN", "cut short");
    writeAll(spool() / "RESIDENT.TXT", "");
    const FileDescriptor directory = openSpool();
    PosixPrintJobStore jobs = store();
    const CollectedJobs collected = collectJobs(directory.get(), readSpool(directory.get()).jobs, jobs);
    EXPECT_EQ(collected.failure, "");
    EXPECT_TRUE(collected.left.empty());
    const std::vector<std::string> names = {"2026-01-05_10-00-00_001.prn", "2026-01-05_10-00-00_002.prn",
                                            "2026-01-05_10-00-00_003.prn"};
    ASSERT_EQ(collected.stored.size(), 3u);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(collected.stored[i], (print() / names[i]).string());
    EXPECT_EQ(namesIn(print()), names);
    EXPECT_EQ(readAll(print() / names[0]), every);
    EXPECT_EQ(readAll(print() / names[1]), longJob);
    EXPECT_EQ(readAll(print() / names[2]), "cut short");
    EXPECT_EQ(namesIn(spool()), std::vector<std::string>{"RESIDENT.TXT"});
}

// From the first job that cannot be stored, the jobs stay in the spool as they
// were, in print order: none is lost, and the job files made keep their order.
TEST_F(Spool, FromTheFirstJobNotStoredTheJobsStay) {
    writeAll(spool() / "JOB00001.PRN", "one");
    writeAll(spool() / "JOB00002.PRN", "two");
    writeAll(spool() / "JOB00003.OPN", "three");
    const FileDescriptor directory = openSpool();
    PosixPrintJobStore jobs = store();
    RefusingStore refusing(jobs, 2);
    const CollectedJobs collected = collectJobs(directory.get(), readSpool(directory.get()).jobs, refusing);
    EXPECT_EQ(collected.stored, std::vector<std::string>{(print() / "2026-01-05_10-00-00_001.prn").string()});
    EXPECT_EQ(collected.failure, "the disk is full");
    EXPECT_EQ(collected.left, (std::vector<std::string>{"JOB00002.PRN", "JOB00003.OPN"}));
    EXPECT_EQ(namesIn(spool()), (std::vector<std::string>{"JOB00002.PRN", "JOB00003.OPN"}));
    EXPECT_EQ(readAll(spool() / "JOB00002.PRN"), "two");
    EXPECT_EQ(readAll(spool() / "JOB00003.OPN"), "three");
}

// The real store where the print directory cannot be made: every job stays.
TEST_F(Spool, APrintDirectoryThatCannotBeMadeLeavesEveryJob) {
    writeAll(root_ / "print", "a file where the directory would be");
    writeAll(spool() / "JOB00001.PRN", "one");
    const FileDescriptor directory = openSpool();
    PosixPrintJobStore jobs = store();
    const CollectedJobs collected = collectJobs(directory.get(), readSpool(directory.get()).jobs, jobs);
    EXPECT_TRUE(collected.stored.empty());
    EXPECT_EQ(collected.failure, "cannot make the print directory " + print().string() + ": Not a directory");
    EXPECT_EQ(collected.left, std::vector<std::string>{"JOB00001.PRN"});
    EXPECT_EQ(readAll(spool() / "JOB00001.PRN"), "one");
}

}  // namespace
}  // namespace zr
