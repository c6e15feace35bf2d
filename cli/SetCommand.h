#pragma once
// zrconfig --set DRIVE NAME=VALUE...: the named entries of the data drive's
// configuration changed and the file saved, without the screen and without
// starting the main program. A value stores exactly what it says, or nothing.
#include <ostream>
#include <vector>

#include "cli/DataDrive.h"
#include "cli/Options.h"
#include "host/DriveSet.h"
#include "printer/Language.h"

namespace zr {

// Every assignment is checked first: a name that is no setting, a value that
// entryFromText refuses (config/EntryText.h) or a printer= that names no preset is
// reported on err, one line each, and nothing is read or written (kExitBadSetting).
// Then the stored record is read by the loading rules of the run (the defaults when
// there is no file; a file that is there but cannot be read is reported on err and
// the defaults are taken, as the screen takes them, except for a file that another
// program holds (error 70 while reading): that is reported and nothing is written,
// kExitNotSaved), the values are put in, in the
// order given (a name given twice keeps its last value; printer= sets entries 1 to 4
// where it stands), and the record is saved as the screen saves it. A failed save is reported with its code and meaning
// and leaves the old file as the file layer leaves it (kExitNotSaved). Once it is
// saved, the printer codes set that cannot work in the language of the record's
// codes (cli/CodeWarnings.h) are said on err; they are stored all the same.
int setConfig(DriveSet& drives, const DataDrive& drive, const std::vector<Assignment>& assignments,
              LanguageChoice language, std::ostream& err);

}  // namespace zr
