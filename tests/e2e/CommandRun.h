#pragma once
// The program run as a command from a script: no terminal (standard input from
// /dev/null, a session of its own), the arguments given, both outputs collected, and
// the drive settings of the test's own environment left out so that only the ones
// the test names apply.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zr::e2e {

struct CommandCall {
    std::vector<std::string> arguments{};
    std::filesystem::path directory{};              // the current directory; empty: the test's
    std::map<std::string, std::string> environment{};  // added to the test's environment, in place of
                                                       // the test's own values of these names
    std::filesystem::path standardOutput{};         // empty: collected; else written to this file
    long fileSizeLimit = -1;                        // bytes a file may grow to (ulimit -f); -1: none set
    std::function<void(pid_t)> meanwhile{};         // called with the program's pid once it is started
};

struct Ran {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

Ran runZrconfig(const CommandCall& call);

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace zr::e2e
