#pragma once
// The exit statuses of a run: the run on the screen uses the small numbers, the
// command-line commands the numbers of the BSD sysexits convention.

namespace zr {

enum ExitStatus : int {
    kExitDone = 0,                 // Escape at the drive prompt (or the main program took over); a command done
    kExitNoTerminal = 1,           // not started in a terminal
    kExitMainProgramNotStarted = 2,  // ZR.EXE missing or not executable: the quiet end
    kExitSaveFailed = 3,           // the save-failure report was shown
    kExitExeFileError = 4,         // "Error in EXE file": ZR.EXE could not be started
    kExitUnhandledFailure = 5,     // a failure with no handler in force
    kExitUsage = 64,               // EX_USAGE: an unknown option or operand, a missing or bad DRIVE
    kExitBadSetting = 65,          // EX_DATAERR: --set with a bad NAME or VALUE; nothing written
    kExitPrintedDefaults = 66,     // EX_NOINPUT: --print could not read ZR.CNF and printed the defaults
    kExitNotSaved = 74,            // EX_IOERR: --set could not save ZR.CNF, or the output could not be written
};

}  // namespace zr
