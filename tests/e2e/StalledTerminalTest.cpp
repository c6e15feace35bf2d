// A terminal that stops taking output while its descriptor was left non-blocking
// by another program: the utility waits for it (blocked in poll, asleep) instead of
// trying its writes again and again, and carries on once the terminal reads again.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/syscall.h>

#include "tests/e2e/ConfigRun.h"
#include "tests/e2e/PtyProgram.h"

namespace zr::e2e {
namespace {

// The process's state letter from /proc/<pid>/stat (R running, S asleep).
char processState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

enum class Waiting { No, ForKeys, ToWrite };

// What the program is blocked in: poll on two descriptors is the wait for keys (the
// terminal and the signals' pipe), on one the wait for the terminal to take output.
Waiting waitingFor(const PtyProgram& program) {
    std::istringstream call(program.systemCall());
    long number = -1;
    std::string fds, count;
    if (!(call >> number >> fds >> count)) return Waiting::No;
    bool poll = false;
#ifdef SYS_poll
    poll = poll || number == SYS_poll;
#endif
#ifdef SYS_ppoll
    poll = poll || number == SYS_ppoll;
#endif
    if (!poll) return Waiting::No;
    return count == "0x1" ? Waiting::ToWrite : Waiting::ForKeys;
}

TEST(StalledTerminal, TheProgramSleepsUntilTheTerminalReadsAgain) {
    ASSERT_FALSE(TmuxSession::binary().empty()) << "ZRCONFIG_BINARY is not set";
    std::string pattern = (fs::temp_directory_path() / "zr-stalled-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    PtyProgram::Options options;
    options.binary = TmuxSession::binary();
    options.directory = dir;
    options.nonBlocking = true;
    {
        PtyProgram program(options);
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.waitForOutput(kDrivePrompt)) << program.output();
        ASSERT_TRUE(program.waitUntilReading());

        // Nobody reads the terminal now; each resize redraws the whole screen, until
        // the terminal's buffer is full and the program has to wait.
        bool blocked = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < 3000 && !blocked && std::chrono::steady_clock::now() < deadline; ++i) {
            program.resize(i % 2 == 0 ? 30 : 25, 80);
            for (int look = 0; look < 100; ++look) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const Waiting waiting = waitingFor(program);
                blocked = waiting == Waiting::ToWrite;
                if (waiting != Waiting::No) break;
            }
        }
        ASSERT_TRUE(blocked) << "the program never waited for the terminal: " << program.systemCall();
        // It stays asleep in that wait.
        for (int sample = 0; sample < 20; ++sample) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(processState(program.pid()), 'S') << "sample " << sample << ": " << program.systemCall();
        }

        // Read again: the program finishes its output and goes on.
        const std::size_t mark = program.output().size();
        program.resize(25, 80);
        ASSERT_TRUE(program.waitForOutput(kDrivePrompt, mark)) << program.output().substr(mark);
        ASSERT_TRUE(program.waitUntilReading());
        program.type("\x1b");
        const auto ending = program.waitForEnd();
        ASSERT_TRUE(ending.has_value());
        EXPECT_TRUE(ending->exited && ending->status == 0);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace zr::e2e
