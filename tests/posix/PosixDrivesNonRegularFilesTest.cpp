// ZR.CNF on a real drive that is no ordinary file, or one that never ends: loading
// must neither wait nor spin. Opening never blocks; anything that is not a regular
// file cannot be read (72), and a file holding more than loading will read cannot
// be read either; loading then takes the defaults. Each case runs in a child that
// is stopped after a few seconds, so a run that hangs fails instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "tests/doubles/RecordPrinting.h"
#include "tests/posix/DriveDirectory.h"

namespace zr::test {
namespace {

constexpr off_t kGibibyte = off_t(1) << 30;

bool makeFifo(const fs::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }
bool makeLink(const std::string& target, const fs::path& path) { return ::symlink(target.c_str(), path.c_str()) == 0; }
bool makeSparse(const fs::path& path, const std::string& start, off_t size) {
    writeFile(path, start);
    return ::truncate(path.c_str(), size) == 0;
}

struct NonRegularFile {
    const char* name;
    std::function<bool(const fs::path& dir)> make;  // puts ZR.CNF into dir
    int code;                                       // what loading fails with; 0: it succeeds
};

void PrintTo(const NonRegularFile& f, std::ostream* out) { *out << f.name; }

const NonRegularFile kNonRegularFiles[] = {
    {"AFifo", [](const fs::path& d) { return makeFifo(d / "ZR.CNF"); }, 72},
    {"ALinkToAFifo", [](const fs::path& d) { return makeFifo(d / "pipe") && makeLink("pipe", d / "ZR.CNF"); }, 72},
    {"ALinkToDevZero", [](const fs::path& d) { return makeLink("/dev/zero", d / "ZR.CNF"); }, 72},
    {"ADirectory", [](const fs::path& d) { return fs::create_directory(d / "ZR.CNF"); }, 72},
    {"AGibibyteOfZeros", [](const fs::path& d) { return makeSparse(d / "ZR.CNF", "", kGibibyte); }, 72},
    {"EightLinesAfterAGibibyteOfZeros",
     [](const fs::path& d) {
         if (!makeSparse(d / "ZR.CNF", "", kGibibyte)) return false;
         std::ofstream(d / "ZR.CNF", std::ios::binary | std::ios::app) << kOldFile;
         return true;
     },
     72},
    {"ARecordFollowedByAGibibyteOfZeros", [](const fs::path& d) { return makeSparse(d / "ZR.CNF", kOldFile, kGibibyte); },
     0},
};

class NonRegularFileLoading : public DriveDirectory, public ::testing::WithParamInterface<NonRegularFile> {};

TEST_P(NonRegularFileLoading, NeitherWaitsNorSpinsAndIsUnreadableUnlessARegularFile) {
    const NonRegularFile& f = GetParam();
    ASSERT_TRUE(f.make(dir)) << "cannot make " << f.name << ": " << std::strerror(errno);
    const struct stat before = entryStatus(dir / "ZR.CNF");
    PosixDrives drives(lookup());
    const auto started = std::chrono::steady_clock::now();
    const int status = inChild(
        [&] {
            FileTable files(drives);
            ConfigRecord record;
            const int code = failureCodeOf([&] {
                configfile::openForReading(files, "B:ZR.CNF");
                configfile::readEntries(files, record);
            });
            if (code == 0 && linesOf(kDefaults) != std::vector<std::string>(record.entries.begin(), record.entries.end()))
                return 97;
            configfile::close(files);
            return code;
        },
        5);
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_NE(status, -1) << "loading did not end within 5 s";
    EXPECT_NE(status, 97) << "the entries read are not the file's";
    EXPECT_EQ(status, f.code);
    // Nothing was changed: the entry is the same kind of thing, of the same size.
    const struct stat after = entryStatus(dir / "ZR.CNF");
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    RecordProperty("milliseconds", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

INSTANTIATE_TEST_SUITE_P(PosixDrives, NonRegularFileLoading, ::testing::ValuesIn(kNonRegularFiles),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::test
