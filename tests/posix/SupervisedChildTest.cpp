// A child this process stays with to its end: how it is started (its own process
// group, its input /dev/null, its output into a file, a descriptor kept, every
// signal at its default), and how it ends: by itself, by a signal from elsewhere,
// or closed because a signal reached this process, killed when it does not close.
#include "posix/SupervisedChild.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "posix/FileDescriptor.h"
#include "posix/HeldSignals.h"

namespace zr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Child : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zr-child-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        output_ = FileDescriptor(::open((root_ / "output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_TRUE(output_.valid());
    }
    void TearDown() override { fs::remove_all(root_); }

    pid_t start(const std::string& script, int keep = -1) {
        const ChildStart child = startChild("/bin/sh", {"sh", "-c", script}, {"PATH=/usr/bin:/bin"}, output_.get(), keep);
        EXPECT_GT(child.pid, 0) << child.failure;
        return child.pid;
    }
    std::string output() const { return readAll(root_ / "output"); }

    fs::path root_;
    FileDescriptor output_;
};

TEST_F(Child, StartsInAGroupOfItsOwnWithInputFromNowhereAndItsOutputInTheFile) {
    // Blocked and ignored here: the child finds every signal at its default.
    HeldSignals held;
    const FileDescriptor kept(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string number = std::to_string(kept.get());
    const pid_t pid = start("echo group $(ps -o pgid= -p $$); readlink /proc/$$/fd/0; echo err >&2; "
                            "[ -e /proc/$$/fd/" + number + " ] && echo kept; "
                            // The program it starts finds the same: sed looks at itself.
                            "exec sed -n 's/^Sig\\(Blk\\|Ign\\):\\t//p' /proc/self/status",
                            kept.get());
    const ChildEnd end = superviseChild(pid, held);
    EXPECT_EQ(end.status, 0);
    const std::string text = output();
    const std::string start = "group " + std::to_string(pid) + "\n/dev/null\nerr\nkept\n";
    ASSERT_EQ(text.substr(0, start.size()), start) << text;
    // The masks of the signals 1 to 31 (the C library keeps some above for itself).
    std::istringstream masks(text.substr(start.size()));
    std::string blocked;
    std::string ignoredMask;
    masks >> blocked >> ignoredMask;
    EXPECT_EQ(std::stoull(blocked, nullptr, 16) & 0x7FFFFFFFu, 0u) << blocked;
    EXPECT_EQ(std::stoull(ignoredMask, nullptr, 16) & 0x7FFFFFFFu, 0u) << ignoredMask;
}

TEST_F(Child, AProgramThatCannotBeStartedSaysWhy) {
    const ChildStart child = startChild((root_ / "missing").string(), {"missing"}, {}, output_.get(), -1);
    EXPECT_EQ(child.pid, -1);
    EXPECT_EQ(child.failure, "cannot start " + (root_ / "missing").string() + ": No such file or directory");
}

// How the child ends, and what this process received meanwhile.
struct EndCase {
    const char* name;
    std::string script;
    std::vector<int> signalsHere;  // raised at this process once the child runs
    std::chrono::milliseconds grace;
    std::optional<int> status;
    std::optional<int> signal;
    int received;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

const std::vector<EndCase> kEndCases = {
    {"ByItself", "READY; exit 7", {}, 10s, 7, std::nullopt, 0},
    {"KilledFromElsewhere", "READY; kill -KILL $$", {}, 10s, std::nullopt, SIGKILL, 0},
    {"ClosedAtASignalHere", "READY; exec sleep 30", {SIGTERM}, 10s, std::nullopt, SIGTERM, SIGTERM},
    {"ClosingCleanlyAtAnInterrupt", "trap 'exit 3' TERM; READY; while :; do sleep 0.02; done", {SIGINT}, 10s, 3,
     std::nullopt, SIGINT},
    {"KilledWhenItDoesNotCloseInTime", "trap '' TERM; READY; while :; do sleep 0.02; done", {SIGHUP}, 200ms,
     std::nullopt, SIGKILL, SIGHUP},
    // Both come at once; the lower number is taken first.
    {"KilledAtASecondSignal", "trap '' TERM; READY; while :; do sleep 0.02; done", {SIGTERM, SIGINT}, 10s,
     std::nullopt, SIGKILL, SIGINT},
};

class ChildEnds : public Child, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ChildEnds, AsItWasEndedAndSaysWhatCameHere) {
    const EndCase& c = GetParam();
    HeldSignals held;
    // READY: the script is past its trap, and signals may come.
    std::string script = c.script;
    script.replace(script.find("READY"), 5, "touch '" + (root_ / "ready").string() + "'");
    const pid_t pid = start(script);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(root_ / "ready") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    for (int signal : c.signalsHere) ::kill(::getpid(), signal);
    const auto begun = std::chrono::steady_clock::now();
    const ChildEnd end = superviseChild(pid, held, c.grace);
    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.signal, c.signal);
    EXPECT_EQ(end.received, c.received);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 5s);
    EXPECT_EQ(held.release(), 0) << "a signal was left";
}

INSTANTIATE_TEST_SUITE_P(Ends, ChildEnds, ::testing::ValuesIn(kEndCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Signals that come after the child has ended are given by the release, never
// left to end the process; the mask and dispositions are back as they were.
TEST(HeldSignalsRelease, GivesWhatCameAndPutsEverythingBack) {
    sigset_t before;
    ::sigprocmask(SIG_SETMASK, nullptr, &before);
    struct sigaction stopBefore {};
    ::sigaction(SIGTSTP, nullptr, &stopBefore);
    {
        HeldSignals held;
        struct sigaction stop {};
        ::sigaction(SIGTSTP, nullptr, &stop);
        EXPECT_EQ(stop.sa_handler, SIG_IGN) << "Ctrl+Z is ignored meanwhile";
        ::kill(::getpid(), SIGUSR1);
        ::kill(::getpid(), SIGHUP);
        EXPECT_TRUE(held.ends(SIGUSR1));
        EXPECT_FALSE(held.ends(SIGCHLD));
        const int first = held.release();
        EXPECT_TRUE(first == SIGUSR1 || first == SIGHUP) << first;
        EXPECT_EQ(held.release(), 0);
    }
    sigset_t after;
    ::sigprocmask(SIG_SETMASK, nullptr, &after);
    for (int signal = 1; signal < NSIG; ++signal)
        EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
    struct sigaction stopAfter {};
    ::sigaction(SIGTSTP, nullptr, &stopAfter);
    EXPECT_EQ(stopAfter.sa_handler, stopBefore.sa_handler);
}

// A signal the process was started with ignored stays ignored: it ends nothing.
TEST(HeldSignalsRelease, AnIgnoredSignalStaysIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ::sigaction(SIGUSR2, &ignore, &previous);
    {
        HeldSignals held;
        EXPECT_FALSE(held.ends(SIGUSR2));
        ::kill(::getpid(), SIGUSR2);
        EXPECT_EQ(held.wait(10ms), 0);
        EXPECT_EQ(held.release(), 0);
    }
    ::sigaction(SIGUSR2, &previous, nullptr);
}

TEST(SignalNames, AreTheSystemsOwn) {
    EXPECT_EQ(signalName(SIGTERM), "SIGTERM");
    EXPECT_EQ(signalName(SIGKILL), "SIGKILL");
    EXPECT_EQ(signalName(SIGINT), "SIGINT");
}

}  // namespace
}  // namespace zr
