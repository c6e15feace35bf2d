#pragma once
// A program run as a child this process stays with to its end (the DOS emulator):
// in a process group of its own, so that the terminal's signal keys reach this
// process alone; its standard input /dev/null and its standard output and error
// into a file, never over the terminal; every signal at its default and none
// blocked, whatever this process set. A signal that would end this process while
// the child runs ends the child instead (SIGTERM, so that it closes cleanly; SIGKILL
// after the grace time, or at a second such signal), and is then reported.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "posix/HeldSignals.h"

namespace zr {

struct ChildStart {
    pid_t pid = -1;       // the child, when it started
    std::string failure{};  // otherwise why not, in one line
};

// Starts the program with the arguments (argv[0] first) and the environment. Its
// standard output and error go to `output`; `keep` (-1: none) stays open in it under
// the same number, so that a lock on it stays held for as long as the child runs.
ChildStart startChild(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, int output, int keep);

struct ChildEnd {
    std::optional<int> status{};  // its exit status, when it exited
    std::optional<int> signal{};  // the signal that ended it, when one did
    int received = 0;             // a signal that would have ended this process and came meanwhile; 0: none
};

inline constexpr std::chrono::milliseconds kChildGrace{10000};

// Waits for the child to end; the signals held make it end sooner (see above).
// `meanwhile`, where given, is called about four times a second while it runs.
ChildEnd superviseChild(pid_t pid, HeldSignals& signals, std::chrono::milliseconds grace = kChildGrace,
                        const std::function<void()>& meanwhile = {});

}  // namespace zr
