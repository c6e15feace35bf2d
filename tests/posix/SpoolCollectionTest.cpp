// The print spool read back after the DOS emulator ended: the jobs in print order,
// the exit code, and the jobs turned into job files of exactly their bytes, named
// by the store, or left in the spool from the first that could not be stored.
#include "posix/SpoolCollection.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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
    StoredJob store(const JobToStore& job) override {
        if (++count_ >= refuseFrom_) return {.failure = "the disk is full"};
        return store_.store(job);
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
        {"LoadedAndEnded", {{"RESIDENT.TXT", ""}, {"EXITCODE.TXT", "003\r\n"}}, true, 3},
        {"LoadedAndNotEnded", {{"RESIDENT.TXT", ""}, {"EXITCODE.TXT", "---\r\n"}}, true, std::nullopt},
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
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(collected.stored[i].path, (print() / names[i]).string());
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
    ASSERT_EQ(collected.stored.size(), 1u);
    EXPECT_EQ(collected.stored[0].path, (print() / "2026-01-05_10-00-00_001.prn").string());
    EXPECT_EQ(collected.failure, "the disk is full");
    EXPECT_EQ(collected.left, (std::vector<std::string>{"JOB00002.PRN", "JOB00003.OPN"}));
    EXPECT_EQ(namesIn(spool()), (std::vector<std::string>{"JOB00002.PRN", "JOB00003.OPN"}));
    EXPECT_EQ(readAll(spool() / "JOB00002.PRN"), "two");
    EXPECT_EQ(readAll(spool() / "JOB00003.OPN"), "three");
}

// The job's .INF as ZRPRINT writes it.
std::string jobInfo(int year, int month, int day, int hour, int minute, int second, std::uint32_t dropped) {
    std::string bytes;
    for (int value : {year & 0xFF, year >> 8, month, day, hour, minute, second, 0}) bytes += static_cast<char>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((dropped >> shift) & 0xFF);
    return bytes;
}

// Each job is named by the DOS clock at its first byte; a clock that went back
// gives no earlier name than the job before, so the names keep the print order.
// What the resident program dropped comes with the job, also for a job that kept
// no byte.
TEST_F(Spool, JobsAreNamedByTheTimeTheyBeganAndSayWhatWasDropped) {
    writeAll(spool() / "JOB00001.PRN", "first");
    writeAll(spool() / "JOB00001.INF", jobInfo(2026, 3, 9, 8, 15, 2, 0));
    writeAll(spool() / "JOB00002.PRN", "second");
    writeAll(spool() / "JOB00002.INF", jobInfo(2026, 3, 9, 8, 17, 40, 1234));
    writeAll(spool() / "JOB00003.PRN", "");
    writeAll(spool() / "JOB00003.INF", jobInfo(2026, 3, 9, 8, 10, 0, 70000));
    writeAll(spool() / "JOB00004.OPN", "cut short, with no information");
    const FileDescriptor directory = openSpool();
    PosixPrintJobStore jobs = store();
    const CollectedJobs collected = collectJobs(directory.get(), readSpool(directory.get()).jobs, jobs);
    ASSERT_EQ(collected.stored.size(), 4u);
    const std::vector<std::string> names = {"2026-03-09_08-15-02_001.prn", "2026-03-09_08-17-40_002.prn",
                                            "2026-03-09_08-17-40_003.prn", "2026-01-05_10-00-00_004.prn"};
    const std::vector<std::uint32_t> dropped = {0, 1234, 70000, 0};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(collected.stored[i].path, (print() / names[i]).string());
        EXPECT_EQ(collected.stored[i].dropped, dropped[i]);
        EXPECT_FALSE(collected.stored[i].reachedLimit);
    }
    EXPECT_EQ(readAll(print() / names[2]), "");
    EXPECT_TRUE(namesIn(spool()).empty()) << ::testing::PrintToString(namesIn(spool()));
}

// A store that names its jobs as the real one does, and keeps them in memory (a
// thousand jobs flushed to the disk one by one would only make the test slow).
class NamingStore : public PrintJobStore {
public:
    StoredJob store(const JobToStore& job) override {
        return {.stored = true, .path = printJobFileName(job.began.value_or(WallTime{2026, 1, 5, 10, 0, 0}), next_++, job.digits)};
    }

private:
    int next_ = 1;
};

// A run of more than 999 jobs gives every name of it the same wider number, so
// that they sort in print order.
TEST_F(Spool, AThousandJobsAllTakeFourDigits) {
    for (int number = 1; number <= 1000; ++number) writeAll(spool() / spool::jobFileName(number, spool::JobState::complete), "x");
    const FileDescriptor directory = openSpool();
    NamingStore jobs;
    const CollectedJobs collected = collectJobs(directory.get(), readSpool(directory.get()).jobs, jobs);
    ASSERT_EQ(collected.stored.size(), 1000u);
    EXPECT_EQ(collected.stored.front().path, "2026-01-05_10-00-00_0001.prn");
    EXPECT_EQ(collected.stored[99].path, "2026-01-05_10-00-00_0100.prn");
    EXPECT_EQ(collected.stored.back().path, "2026-01-05_10-00-00_1000.prn");
    std::vector<std::string> inOrder;
    for (const CollectedJob& job : collected.stored) inOrder.push_back(job.path);
    std::vector<std::string> sorted = inOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, inOrder);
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
