#pragma once
// zrconfig --test-print DRIVE: the test page of the printer codes of DRIVE:ZR.CNF
// (config/PrinterTestPage.h), read by the loading rules of the run, stored as a new
// job in the print directory like every job a program printed, and then rendered
// and sent as every job is: its PDF beside it, and the job sent on where ZR_PRINTER
// names a printer.
#include <ostream>

#include "cli/DataDrive.h"
#include "cli/Printing.h"
#include "host/DriveSet.h"
#include "printer/Language.h"

namespace zr {

// Says on err the printer codes that cannot work in the language
// (cli/CodeWarnings.h), which the page says below each, then where the job and its
// PDF are and where the job went, or how to send it. The status: kExitCommandDone, or kExitPrintedDefaults when ZR.CNF could
// not be read and the page shows the defaults; kExitNotSaved when the job cannot
// be stored; else that of passOnHelperRun when the helper did not do it all.
int testPrint(DriveSet& drives, const DataDrive& drive, Printing& printing, LanguageChoice language,
              std::ostream& err);

}  // namespace zr
