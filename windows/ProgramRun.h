#pragma once
// Starting a program in this program's place on Windows: Windows has no way to
// replace a running process, so the program is started, this one waits for it to
// end and ends with its exit code. While it runs, Ctrl+C and Ctrl+Break are the
// started program's business: this one lives on to pass its exit code on.
#include <optional>
#include <string>

#include "host/Programs.h"

namespace zr {

// Runs the program file with the command line (its first word the program's
// name), in the current directory, with the environment (UTF-16 "NAME=VALUE"
// entries each ended by a zero, the block by another) or this one's, and waits.
// Replaced, with its exit code, when it ran; Refused, with Windows' reason, when
// Windows could not start it.
ProgramStart runToItsEnd(const std::string& program, const std::string& commandLine,
                         const std::optional<std::wstring>& environment = std::nullopt);

// Windows' text for an error code ("The system cannot find the file specified").
std::string systemMessage(unsigned long error);

}  // namespace zr
