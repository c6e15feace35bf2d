#pragma once
// The exit statuses of the command-line commands: the numbers of the BSD sysexits
// convention, apart from 0 and the status of a failure no command foresaw, which
// are those of the run on the screen (main/ExitStatus.h).

namespace zr {

enum CommandExit : int {
    kExitCommandDone = 0,      // the command was done
    kExitCommandFailed = 5,    // an internal failure no command foresaw
    kExitUsage = 64,           // EX_USAGE: an unknown option or operand, a missing or bad DRIVE
    kExitBadSetting = 65,      // EX_DATAERR: --set with a bad NAME or VALUE; nothing written
    kExitNotAPrintJob = 65,    // EX_DATAERR: --render of a file that cannot be read as a print job
    kExitPrintedDefaults = 66, // EX_NOINPUT: --print or --test-print could not read ZR.CNF and took the defaults
    kExitNotPrinted = 69,      // EX_UNAVAILABLE: the printer (CUPS) did not take the job; the job files stay
    kExitHelperFailed = 70,    // EX_SOFTWARE: the print helper ended by a signal or with a status it has not
    kExitNoPrinting = 72,      // EX_OSFILE: printing is not installed: no print helper, or no print font
    kExitNotSaved = 74,        // EX_IOERR: --set could not save ZR.CNF, or the output could not be written
                               // (a print job, a PDF)
    kExitSignalled = 128,      // 128 + n: signal n came while the print helper ran, and ended it
};

}  // namespace zr
