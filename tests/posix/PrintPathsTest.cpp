// The paths printing touches, planted by another user and run as root: the print
// directory and the directories on the way to it, the emulator's log and its
// directory, a job to read (--render's input) and the name a PDF goes to. A link
// is followed only when it belongs to root (or to the user who runs), nothing is
// made where a link leads nowhere, and nothing is written through another name of
// a file. What the planted links aim at stays as it was. These tests need root (to
// give links to the user nobody); without it they are skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "posix/EmulatorLog.h"
#include "posix/PathRule.h"
#include "posix/PosixPrintJobStore.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kSecret = "root's own accounts\n";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What an operation on the scene came to: "done", or the reason it gave.
using Operation = std::function<std::string(const fs::path& scene)>;

std::string storeJobIn(const fs::path& directory) {
    PosixPrintJobStore store(directory.string(), [] { return WallTime{2026, 1, 5, 10, 0, 0}; });
    const StoredJob job = store.store({.bytes = "PAYEE AMOUNT\r\n\f"});
    return job.stored ? "done" : job.failure;
}

std::string openLogAt(const fs::path& path) {
    const EmulatorLog log = openEmulatorLog(path.string());
    return log.failure.empty() ? "done" : log.failure;
}

std::string readJobAt(const fs::path& path) {
    try {
        PathRule().openToRead(path.string());
        return "done";
    } catch (const PathRefused& refused) {
        return refused.what();
    }
}

std::string reachForWritingAt(const fs::path& path) {
    try {
        PathRule().reachToWrite(path.string());
        return "done";
    } catch (const PathRefused& refused) {
        return refused.what();
    }
}

struct PathCase {
    const char* name;
    // Plants what the case needs in the scene (secret/ is root's, 0700, holding
    // "target"; nobody/ is nobody's directory).
    std::function<void(const fs::path&)> plant;
    Operation operation;
    std::string reasonStart;  // how the reason begins ({scene} for the scene's path); "done" for none
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

void nobodysLink(const std::string& text, const fs::path& at) {
    ASSERT_EQ(::symlink(text.c_str(), at.c_str()), 0) << at;
    ASSERT_EQ(::lchown(at.c_str(), kNobody, kNobody), 0);
}

const std::string kNotFollowed = "the link {scene}/";

const PathCase kPathCases[] = {
    {"PrintDirectoryIsNobodysLink",
     [](const fs::path& s) { nobodysLink((s / "secret").string(), s / "nobody" / "print"); },
     [](const fs::path& s) { return storeJobIn(s / "nobody" / "print"); },
     "cannot make the print directory {scene}/nobody/print: " + kNotFollowed + "nobody/print (to {scene}/secret) belongs to nobody"},
    {"ALinkOnTheWayToThePrintDirectory",
     [](const fs::path& s) { nobodysLink((s / "secret").string(), s / "nobody" / "share"); },
     [](const fs::path& s) { return storeJobIn(s / "nobody" / "share" / "zrconfig" / "print"); },
     "cannot make the print directory {scene}/nobody/share/zrconfig/print: " + kNotFollowed + "nobody/share (to"},
    {"RootsOwnLinkIsFollowed",
     [](const fs::path& s) { fs::create_symlink(s / "mine", s / "print"), fs::create_directory(s / "mine"); },
     [](const fs::path& s) { return storeJobIn(s / "print"); }, "done"},
    {"NothingIsMadeWhereALinkLeadsNowhere",
     [](const fs::path& s) { fs::create_symlink(s / "missing", s / "print"); },
     [](const fs::path& s) { return storeJobIn(s / "print"); },
     "cannot make the print directory {scene}/print: {scene}/missing: No such file or directory"},
    {"TheLogsDirectoryIsNobodysLink",
     [](const fs::path& s) { nobodysLink((s / "secret").string(), s / "nobody" / "zrconfig"); },
     [](const fs::path& s) { return openLogAt(s / "nobody" / "zrconfig" / "dosbox.log"); },
     "cannot write {scene}/nobody/zrconfig/dosbox.log: " + kNotFollowed + "nobody/zrconfig (to {scene}/secret)"},
    {"TheLogIsNobodysLink",
     [](const fs::path& s) { nobodysLink((s / "secret" / "target").string(), s / "nobody" / "dosbox.log"); },
     [](const fs::path& s) { return openLogAt(s / "nobody" / "dosbox.log"); },
     "cannot write {scene}/nobody/dosbox.log: " + kNotFollowed + "nobody/dosbox.log (to {scene}/secret/target)"},
    {"AJobThatIsNobodysLink",
     [](const fs::path& s) { nobodysLink((s / "secret" / "target").string(), s / "nobody" / "report.prn"); },
     [](const fs::path& s) { return readJobAt(s / "nobody" / "report.prn"); },
     kNotFollowed + "nobody/report.prn (to {scene}/secret/target) belongs to nobody"},
    {"APdfNameThatIsNobodysLink",
     [](const fs::path& s) { nobodysLink((s / "secret" / "target").string(), s / "nobody" / "report.pdf"); },
     [](const fs::path& s) { return reachForWritingAt(s / "nobody" / "report.pdf"); },
     kNotFollowed + "nobody/report.pdf (to {scene}/secret/target) belongs to nobody"},
    {"APdfNameThatIsADevice", [](const fs::path&) {},
     [](const fs::path&) { return reachForWritingAt("/dev/null"); }, "not a regular file, and nothing is written over it"},
    {"APdfNameThatLeadsNowhere", [](const fs::path& s) { fs::create_symlink(s / "missing", s / "report.pdf"); },
     [](const fs::path& s) { return reachForWritingAt(s / "report.pdf"); },
     "{scene}/missing: where a link leads, nothing is there, and nothing is made through a link"},
};

class PrintPaths : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root: the links are planted as the user nobody";
        std::string pattern = (fs::temp_directory_path() / "zr-printpaths-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scene_ = pattern;
        ASSERT_EQ(::chmod(scene_.c_str(), 0755), 0);
        fs::create_directory(scene_ / "secret");
        ASSERT_EQ(::chmod((scene_ / "secret").c_str(), 0700), 0);
        std::ofstream(scene_ / "secret" / "target") << kSecret;
        fs::create_directory(scene_ / "nobody");
        ASSERT_EQ(::chown((scene_ / "nobody").c_str(), kNobody, kNobody), 0);
    }
    void TearDown() override {
        if (!scene_.empty()) fs::remove_all(scene_);
    }
    fs::path scene_;
};

TEST_P(PrintPaths, FollowOnlyLinksOfTheCallerOrRoot) {
    const PathCase& c = GetParam();
    c.plant(scene_);
    const std::string outcome = c.operation(scene_);
    std::string expected = c.reasonStart;
    for (std::size_t at = expected.find("{scene}"); at != std::string::npos; at = expected.find("{scene}"))
        expected.replace(at, 7, scene_.string());
    EXPECT_EQ(outcome.substr(0, expected.size()), expected) << outcome;
    // What the links aim at stays as it was, with nothing made beside it.
    EXPECT_EQ(readAll(scene_ / "secret" / "target"), kSecret);
    std::vector<std::string> secrets;
    for (const auto& entry : fs::directory_iterator(scene_ / "secret")) secrets.push_back(entry.path().filename());
    EXPECT_EQ(secrets, std::vector<std::string>{"target"});
    EXPECT_FALSE(fs::exists(scene_ / "missing"));
}

INSTANTIATE_TEST_SUITE_P(Planted, PrintPaths, ::testing::ValuesIn(kPathCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A log that has a second name is not written through: the new log takes the
// name, and the other name keeps what it held.
TEST(EmulatorLogNames, ALogWithASecondNameIsReplacedNotWrittenThrough) {
    std::string pattern = (fs::temp_directory_path() / "zr-lognames-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directory(dir / "zrconfig");
    std::ofstream(dir / "kept") << kSecret;
    fs::create_hard_link(dir / "kept", dir / "zrconfig" / "dosbox.log");
    {
        const EmulatorLog log = openEmulatorLog((dir / "zrconfig" / "dosbox.log").string());
        EXPECT_EQ(log.failure, "");
        ASSERT_EQ(::write(log.file.get(), "new\n", 4), 4);
    }
    EXPECT_EQ(readAll(dir / "kept"), kSecret);
    EXPECT_EQ(readAll(dir / "zrconfig" / "dosbox.log"), "new\n");
    struct stat status {};
    ASSERT_EQ(::stat((dir / "zrconfig" / "dosbox.log").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_nlink, 1u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zr::test
