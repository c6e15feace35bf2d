#pragma once
// The commands of the command line that need no terminal: --help, --version, a
// usage error, --print, --set, --printers, --render and --test-print. The run on
// the screen is not one of them.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Host.h"
#include "cli/Options.h"
#include "cli/Printing.h"
#include "host/DriveSet.h"
#include "printer/Language.h"

namespace zr {

// The host directory that a drive letter stands for, for messages.
using DriveDirectory = std::function<std::string(char letter)>;

// Runs the command (any kind but Interactive) and returns its exit status. A usage
// error gives its reason and the synopsis on err. When out cannot be written, that
// is said on err and the status is kExitNotSaved. host is the program whose help,
// version and synopsis are shown. printing is what --render and --test-print print
// with; where it is nullptr (the Windows program), they are no commands of the
// program: that is said, and the status is kExitUsage. language is the printer
// language that --print, --set and --test-print check the printer codes against
// (ZR_PRINTER_LANGUAGE; by the codes' bytes where it is not set).
int runCommand(const Command& command, DriveSet& drives, const DriveDirectory& directoryOf, std::ostream& out,
               std::ostream& err, Host host, Printing* printing = nullptr,
               LanguageChoice language = LanguageChoice::ByContent);

}  // namespace zr
