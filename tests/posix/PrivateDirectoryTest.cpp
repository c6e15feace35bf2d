// The private directory of a run: made closed to everyone else, filled through its
// descriptor, locked while the run (or the program that took its place) lives, and
// removed by a later run only once nobody holds that lock: not by pid, so a run in
// another pid namespace leaves a live one alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "posix/Leftovers.h"
#include "posix/PrivateDirectory.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

const std::string kPrefix = "zrconfig-dos-";
constexpr uid_t kNobody = 65534;

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether another open of the directory can take its lock now.
bool lockFree(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// A later run that makes its own private directory in the place (and so removes
// the leftovers there first), as a process of its own, in a new pid namespace when
// asked: its exit status, 0 when it made one, 77 when no namespace could be made.
int laterRun(const fs::path& place, bool newPidNamespace) {
    const auto makeOne = [&place] {
        PrivateDirectory directory;
        return directory.make(place.string(), kPrefix) ? 0 : 2;
    };
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!newPidNamespace) ::_exit(makeOne());
        if (::unshare(CLONE_NEWPID) != 0) ::_exit(77);
        // The first process forked now is the new namespace's first.
        const pid_t inside = ::fork();
        if (inside == 0) ::_exit(::getpid() == 1 ? makeOne() : 3);
        int status = 0;
        ::waitpid(inside, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrivateDirectories : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zr-private-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        place_ = pattern;
        fs::create_directories(place_ / "outside");
    }
    void TearDown() override {
        std::error_code ignored;
        if (!place_.empty()) fs::remove_all(place_, ignored);
    }
    fs::path place_;
};

TEST_F(PrivateDirectories, IsMadeClosedLockedAndFilledAndRemovedAtTheEnd) {
    const mode_t mask = ::umask(0777);  // a umask that would leave the directory no bit at all
    PrivateDirectory directory;
    const bool made = directory.make(place_.string(), kPrefix);
    ::umask(mask);
    ASSERT_TRUE(made) << std::strerror(errno);
    const fs::path path = directory.path();
    EXPECT_EQ(path.parent_path(), place_);
    const std::string name = path.filename().string();
    EXPECT_EQ(name.rfind(kPrefix, 0), 0u) << name;
    EXPECT_EQ(name.size(), kPrefix.size() + 6) << name;
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_FALSE(lockFree(path)) << "the directory is not locked";

    ASSERT_TRUE(directory.addLink("B", (place_ / "outside").string()));
    ASSERT_TRUE(directory.addFile("autoexec.conf", "[autoexec]\nexit\n"));
    EXPECT_EQ(fs::read_symlink(path / "B"), place_ / "outside");
    EXPECT_EQ(readAll(path / "autoexec.conf"), "[autoexec]\nexit\n");
    EXPECT_FALSE(directory.addFile("autoexec.conf", "again")) << "a file made twice";

    directory.remove();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_directory(place_ / "outside"));
}

// Of the entries with the prefix, a later run removes only this user's directories
// that nobody holds the lock of, with all they hold, never following a link.
TEST_F(PrivateDirectories, ALaterRunRemovesOnlyThisUsersDirectoriesThatNobodyHolds) {
    const fs::path stale = place_ / (kPrefix + "stale1");
    fs::create_directories(stale / "spool" / "job");
    std::ofstream(stale / "spool" / "job" / "page") << "printed";
    fs::create_directory_symlink(place_ / "outside", stale / "B");
    std::ofstream(place_ / "outside" / "kept") << "data";
    fs::create_directories(place_ / (kPrefix + "1234-Ab12Cd"));  // named by an earlier version, for a pid
    PrivateDirectory live;
    ASSERT_TRUE(live.make(place_.string(), kPrefix));
    std::ofstream(place_ / (kPrefix + "file")) << "not a directory";
    fs::create_directory_symlink(place_ / "outside", place_ / (kPrefix + "link"));
    fs::create_directories(place_ / "other-stale");
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        fs::create_directories(place_ / (kPrefix + "theirs"));
        ASSERT_EQ(::chown((place_ / (kPrefix + "theirs")).c_str(), kNobody, kNobody), 0);
    }

    PrivateDirectory next;
    ASSERT_TRUE(next.make(place_.string(), kPrefix));
    std::set<std::string> expected = {"outside",
                                      fs::path(live.path()).filename().string(),
                                      fs::path(next.path()).filename().string(),
                                      kPrefix + "file",
                                      kPrefix + "link",
                                      "other-stale"};
    if (asRoot) expected.insert(kPrefix + "theirs");
    EXPECT_EQ(namesIn(place_), expected);
    EXPECT_EQ(readAll(place_ / "outside" / "kept"), "data");
}

// The directory handed on with the process (exec) stays locked by the program that
// took its place, so that no later run removes it from under that program: not one
// in the same pid namespace, nor one in a new namespace, where the program's pid
// means nothing. Once that program ends, the next run removes it. A directory whose
// descriptor is closed on exec is free at once, and goes.
struct HandOnCase {
    const char* name;
    bool kept;  // keepAcrossExec before the exec
};

void PrintTo(const HandOnCase& c, std::ostream* out) { *out << c.name; }

class HandedOn : public PrivateDirectories, public ::testing::WithParamInterface<HandOnCase> {};

TEST_P(HandedOn, TheLockGoesWithTheProgramThatTakesTheProcessesPlace) {
    const HandOnCase& c = GetParam();
    int made[2];
    ASSERT_EQ(::pipe(made), 0);
    const pid_t program = ::fork();
    if (program == 0) {
        ::close(made[0]);
        PrivateDirectory directory;
        if (!directory.make(place_.string(), kPrefix)) ::_exit(2);
        if (c.kept && !directory.keepAcrossExec()) ::_exit(3);
        const std::string path = directory.path() + "\n";
        if (::write(made[1], path.data(), path.size()) != static_cast<ssize_t>(path.size())) ::_exit(4);
        ::close(made[1]);
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(5);
    }
    ::close(made[1]);
    std::string path;
    char c1 = 0;
    while (::read(made[0], &c1, 1) == 1 && c1 != '\n') path += c1;
    ::close(made[0]);
    ASSERT_FALSE(path.empty());
    // Wait until the process is the other program.
    const fs::path comm = "/proc/" + std::to_string(program) + "/comm";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (readAll(comm) != "sleep\n" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(readAll(comm), "sleep\n");

    EXPECT_EQ(laterRun(place_, false), 0);
    EXPECT_EQ(fs::exists(path), c.kept) << "removed by a later run in the same pid namespace";
    if (c.kept) {
        const int status = laterRun(place_, true);
        if (status == 77) {
            ::kill(program, SIGKILL);
            ::waitpid(program, nullptr, 0);
            GTEST_SKIP() << "no new pid namespace can be made here: unshare(CLONE_NEWPID) was refused";
        }
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(fs::exists(path)) << "removed by a later run in a new pid namespace while the program ran";
    }

    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    EXPECT_EQ(laterRun(place_, false), 0);
    EXPECT_FALSE(fs::exists(path)) << "left after the program ended";
}

INSTANTIATE_TEST_SUITE_P(PrivateDirectory, HandedOn,
                         ::testing::Values(HandOnCase{"KeptAcrossExec", true}, HandOnCase{"ClosedOnExec", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr
