#pragma once
// The program in a pseudo-terminal of its own (openpty), without a terminal
// emulator in between: bytes go in as typed keys, the bytes it writes are
// collected, and the test can signal it at a moment of its choosing. Lighter than a
// tmux session, so that hundreds of runs fit into a test; the benchmarks measure the
// program through it too.
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zr::e2e {

class PtyProgram {
public:
    struct Options {
        std::string binary;                // the program to run
        std::filesystem::path directory;   // its current directory (the default drive)
        std::string term = "xterm-256color";  // empty: TERM unset
        int rows = 25;
        int columns = 80;
        // Resource limits of the program (RLIMIT_NOFILE, RLIMIT_FSIZE, ...).
        std::vector<std::pair<int, rlim_t>> limits{};
        // The terminal left non-blocking, as another program may leave it.
        bool nonBlocking = false;
        // Further settings of the program's environment, set after the harness's own.
        std::vector<std::pair<std::string, std::string>> environment{};
    };

    // How a finished program ended.
    struct Ending {
        bool exited = false;  // ended by exit (status), else by a signal
        int status = 0;       // exit status or signal number
    };

    explicit PtyProgram(Options options);
    ~PtyProgram();  // a program still running is killed
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool start();
    pid_t pid() const { return pid_; }

    // Bytes typed at the keyboard.
    void type(const std::string& bytes);

    // Everything the program has written so far.
    const std::string& output();
    // Waits until text appears in the output written after byte `from`; false after
    // the deadline or when the program ended first.
    bool waitForOutput(const std::string& text, std::size_t from = 0,
                       std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
    // Waits until the program blocks waiting for input (its current system call is
    // poll), so that a key typed now is not taken for a key typed ahead.
    bool waitUntilReading(std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
    // Waits until no output has come for `quiet` (at most `limit`); gives the number
    // of bytes that came meanwhile.
    std::size_t waitForQuiet(std::chrono::milliseconds quiet,
                             std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
    // When the last byte of output came (the start, before any).
    std::chrono::steady_clock::time_point lastOutputAt() const { return lastOutputAt_; }

    // The write calls the program has made so far (syscw of /proc/<pid>/io), or in
    // all once it has ended.
    long writeCalls() const;

    void signal(int number);
    // The terminal gets a new size, as a window does when it is resized (SIGWINCH).
    void resize(int rows, int columns);
    // The system call the program is blocked in and its first arguments, as
    // /proc/<pid>/syscall gives them ("running" while it is not blocked).
    std::string systemCall() const;
    // The ending once the program has finished, or nothing after the deadline.
    std::optional<Ending> waitForEnd(std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
    bool running();

    // The terminal modes of the pseudo-terminal ("stty -g" style, one number per
    // field), as the program found them and as they stand now.
    const std::string& modesAtStart() const { return modesAtStart_; }
    std::string modesNow() const;

private:
    void drain(std::chrono::milliseconds wait);

    Options options_;
    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    std::optional<Ending> ending_;
    long writeCallsAtEnd_ = 0;
    std::string modesAtStart_;
    std::chrono::steady_clock::time_point lastOutputAt_{};
};

}  // namespace zr::e2e
