#pragma once
// Every environment variable zrconfig and its print helper read, each with the
// line --help gives it and the programs that read it. A variable read anywhere is
// a row here: the help, the manual page, the README's Windows section and the
// sources are checked against this table.
#include <span>
#include <string>
#include <string_view>

#include "cli/Host.h"

namespace zr {

// Which programs read a variable: the Linux program, the Windows one, or both.
enum class ReadBy { Both, Posix, Windows };

struct EnvironmentVariable {
    std::string_view name;         // "ZR_PRINTER"
    std::string_view last;         // a range's last name ("ZR_DRIVE_Z" after "ZR_DRIVE_A"); empty for one
    std::string_view description;  // one line of --help
    ReadBy readBy = ReadBy::Both;  // a name that each program reads in its own way has a row for each
};

std::span<const EnvironmentVariable> environmentVariables();

// Whether the program of that host reads the variable.
bool readOn(const EnvironmentVariable& variable, Host host);

// The rows the host's program reads, as its --help shows them: a name, or a range
// as "ZR_DRIVE_A .. ZR_DRIVE_Z", with its line beside it in the column of the
// options' lines.
std::string environmentHelp(Host host);

}  // namespace zr
