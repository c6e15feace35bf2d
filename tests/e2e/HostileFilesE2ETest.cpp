// The real program in tmux with a ZR.CNF on drive B that no program could read
// to its end: a pipe nobody writes to, a link to one, a link to /dev/zero, a
// sparse file of 16 GiB of zero bytes. The drive letter must bring the defaults
// message and then the configuration screen with the defaults, at once and without
// spinning, Escape must still leave, and ZR.CNF must be left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

constexpr off_t kSixteenGibibytes = off_t(16) << 30;

struct Hostile {
    const char* name;
    std::function<bool(const fs::path& driveB, const fs::path& spare)> make;  // makes driveB/ZR.CNF
};

const Hostile kHostileFiles[] = {
    {"AFifo", [](const fs::path& b, const fs::path&) { return ::mkfifo((b / "ZR.CNF").c_str(), 0644) == 0; }},
    {"ALinkToAFifo",
     [](const fs::path& b, const fs::path& spare) {
         return ::mkfifo((spare / "pipe").c_str(), 0644) == 0 &&
                ::symlink((spare / "pipe").c_str(), (b / "ZR.CNF").c_str()) == 0;
     }},
    {"ALinkToDevZero",
     [](const fs::path& b, const fs::path&) { return ::symlink("/dev/zero", (b / "ZR.CNF").c_str()) == 0; }},
    {"SixteenGibibytesOfZeros",
     [](const fs::path& b, const fs::path&) {
         writeBytes(b / "ZR.CNF", "");
         return ::truncate((b / "ZR.CNF").c_str(), kSixteenGibibytes) == 0;
     }},
};

struct Entry {
    mode_t mode;
    ino_t inode;
    off_t size;
    bool operator==(const Entry&) const = default;
};

Entry entryOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return {st.st_mode, st.st_ino, st.st_size};
}

class HostileFile : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

TEST_P(HostileFile, TheDefaultsComeAtOnceAndTheFileIsLeftAlone) {
    ConfigRun run;
    ASSERT_TRUE(GetParam().make(run.driveB(), run.spare())) << std::strerror(errno);
    const Entry before = entryOf(run.configFile());
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    const auto chosen = std::chrono::steady_clock::now();

    // The defaults message stands for a second, then the screen with the defaults.
    ASSERT_TRUE(run.session().waitForTextAt(25, 1, kUsingDefaults, 2s)) << run.session().dump();
    ASSERT_TRUE(run.atField(1, 3s)) << run.session().dump();
    const auto shown = std::chrono::steady_clock::now();
    EXPECT_EQ(run.session().row(5).substr(49, 27), "COLOR #1 = 7   COLOR #2 = 0") << run.session().dump();
    RecordProperty("milliseconds_to_the_screen",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(shown - chosen).count()));

    run.session().sendKeys({"Escape"});
    const auto status = run.session().waitForExit();
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(run.mainProgramRan());
    EXPECT_TRUE(entryOf(run.configFile()) == before) << "ZR.CNF was changed";
}

INSTANTIATE_TEST_SUITE_P(DriveB, HostileFile, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::e2e
