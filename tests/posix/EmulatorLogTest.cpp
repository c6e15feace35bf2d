// Where the DOS emulator's log goes, and how it is made: anew each run, only as a
// regular file, never through a link, in directories closed to others.
#include "posix/EmulatorLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace zr {
namespace {

namespace fs = std::filesystem;

TEST(EmulatorLogPath, StateHomeThenHome) {
    struct Case {
        const char* name;
        StateSettings settings;
        std::optional<std::string> path;
    };
    const std::vector<Case> cases = {
        {"StateHome", {"/home/u/state", "/home/u"}, "/home/u/state/zrconfig/dosbox.log"},
        {"NoStateHome", {std::nullopt, "/home/u"}, "/home/u/.local/state/zrconfig/dosbox.log"},
        {"EmptyStateHome", {"", "/home/u"}, "/home/u/.local/state/zrconfig/dosbox.log"},
        {"RelativeStateHomeIsNone", {"state", "/home/u"}, "/home/u/.local/state/zrconfig/dosbox.log"},
        {"NeitherSet", {std::nullopt, std::nullopt}, std::nullopt},
        {"EmptyHome", {std::nullopt, ""}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(emulatorLogPath(c.settings), c.path) << c.name;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zr-log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(LogFile, IsMadeAnewWithItsDirectories) {
    const fs::path path = root_ / "state" / "zrconfig" / "dosbox.log";
    for (const char* text : {"the first run's log, longer\n", "the second's\n"}) {
        EmulatorLog log = openEmulatorLog(path.string());
        ASSERT_TRUE(log.file.valid());
        EXPECT_EQ(log.path, path.string());
        EXPECT_EQ(log.failure, "");
        ASSERT_EQ(::write(log.file.get(), text, std::char_traits<char>::length(text)),
                  static_cast<ssize_t>(std::char_traits<char>::length(text)));
    }
    EXPECT_EQ(readAll(path), "the second's\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Where no log can be had, the emulator writes to /dev/null, never to the terminal,
// and the reason is kept for the end of the run.
TEST_F(LogFile, WhereNoneCanBeMadeTheOutputGoesNowhere) {
    fs::create_directories(root_ / "zrconfig");
    fs::create_symlink(root_ / "elsewhere", root_ / "zrconfig" / "dosbox.log");
    std::ofstream(root_ / "a-file") << "x";
    struct Case {
        const char* name;
        std::optional<std::string> path;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"NothingIsMadeThroughALinkThatLeadsNowhere", (root_ / "zrconfig" / "dosbox.log").string(),
         "cannot write " + (root_ / "zrconfig" / "dosbox.log").string() + ": " + (root_ / "elsewhere").string() +
             ": where a link leads, nothing is there, and nothing is made through a link"},
        {"NoDirectory", (root_ / "a-file" / "zrconfig" / "dosbox.log").string(),
         "cannot write " + (root_ / "a-file" / "zrconfig" / "dosbox.log").string() + ": " +
             (root_ / "a-file").string() + ": Not a directory"},
        {"NoPlace", std::nullopt, "neither XDG_STATE_HOME nor HOME is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EmulatorLog log = openEmulatorLog(c.path);
        ASSERT_TRUE(log.file.valid());
        EXPECT_EQ(fs::read_symlink("/proc/self/fd/" + std::to_string(log.file.get())), "/dev/null");
        EXPECT_EQ(log.path, "");
        EXPECT_EQ(log.failure, c.failure);
    }
    EXPECT_FALSE(fs::exists(root_ / "elsewhere"));
}

}  // namespace
}  // namespace zr
