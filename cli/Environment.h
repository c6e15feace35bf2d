#pragma once
// Every environment variable zrconfig and its print helper read, each with the
// line --help gives it. A variable read anywhere is a row here: the help, the
// manual page and the sources are checked against this table.
#include <span>
#include <string>
#include <string_view>

namespace zr {

struct EnvironmentVariable {
    std::string_view name;         // "ZR_PRINTER"
    std::string_view last;         // a range's last name ("ZR_DRIVE_Z" after "ZR_DRIVE_A"); empty for one
    std::string_view description;  // one line of --help
};

std::span<const EnvironmentVariable> environmentVariables();

// The table as --help shows it: a name, or a range as "ZR_DRIVE_A .. ZR_DRIVE_Z",
// with its line beside it in the column of the options' lines.
std::string environmentHelp();

}  // namespace zr
