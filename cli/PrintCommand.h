#pragma once
// zrconfig --print DRIVE: the configuration of the data drive as eight lines
// NAME=VALUE in the record's order (config/Entries.h gives names, config/EntryText.h the forms).
#include <ostream>

#include "cli/DataDrive.h"
#include "platform/DriveSet.h"

namespace zr {

// Reads the file by the loading rules of the run and prints it on out. When it
// cannot be read, prints the defaults, says so on err and returns
// kExitPrintedDefaults; otherwise kExitCommandDone.
int printConfig(DriveSet& drives, const DataDrive& drive, std::ostream& out, std::ostream& err);

}  // namespace zr
