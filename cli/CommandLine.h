#pragma once
// The commands of the command line that need no terminal: --help, --version, a
// usage error, --print and --set. The run on the screen is not one of them.
#include <functional>
#include <ostream>
#include <string>

#include "cli/Options.h"
#include "platform/DriveSet.h"

namespace zr {

// The host directory that a drive letter stands for, for messages.
using DriveDirectory = std::function<std::string(char letter)>;

// Runs the command (any kind but Interactive) and returns its exit status. A usage
// error gives its reason and the synopsis on err. When out cannot be written, that
// is said on err and the status is kExitNotSaved.
int runCommand(const Command& command, DriveSet& drives, const DriveDirectory& directoryOf, std::ostream& out,
               std::ostream& err);

}  // namespace zr
