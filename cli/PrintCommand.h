#pragma once
// zrconfig --print [--names] DRIVE [NAME...]: the configuration of the data drive as
// lines NAME=VALUE, all eight in the record's order or the entries named in the
// order asked (config/Entries.h gives names, config/EntryText.h the forms).
#include <ostream>
#include <vector>

#include "cli/DataDrive.h"
#include "config/EntryText.h"
#include "host/DriveSet.h"
#include "printer/Language.h"

namespace zr {

// Reads the file by the loading rules of the run and prints the entries (numbers 1
// to 8; empty for all eight) on out, printer codes in the notation. When it cannot
// be read, prints the defaults, says so on err and returns kExitPrintedDefaults;
// otherwise kExitCommandDone. The printer codes printed that cannot work in the
// language (cli/CodeWarnings.h) are said on err.
int printConfig(DriveSet& drives, const DataDrive& drive, const std::vector<int>& entries, CodeNotation notation,
                LanguageChoice language, std::ostream& out, std::ostream& err);

}  // namespace zr
