#pragma once
// The commands of the command line that need no terminal: --help, --version, a
// usage error, --print, --set, --printers, --render and --test-print. The run on
// the screen is not one of them.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Options.h"
#include "cli/Printing.h"
#include "host/DriveSet.h"

namespace zr {

// The host directory that a drive letter stands for, for messages.
using DriveDirectory = std::function<std::string(char letter)>;

// Runs the command (any kind but Interactive) and returns its exit status. A usage
// error gives its reason and the synopsis on err. When out cannot be written, that
// is said on err and the status is kExitNotSaved. hostHelp is what the program of a
// host adds after the help (a paragraph of its own, beginning with an empty line),
// empty where it adds nothing. printing is what --render and --test-print print
// with; where it is nullptr (a host without printing), they say so and end with
// kExitNoPrinting.
int runCommand(const Command& command, DriveSet& drives, const DriveDirectory& directoryOf, std::ostream& out,
               std::ostream& err, std::string_view hostHelp = {}, Printing* printing = nullptr);

}  // namespace zr
