#pragma once
// The exit statuses of a run.

namespace zr {

enum ExitStatus : int {
    kExitDone = 0,                 // Escape at the drive prompt (or the main program took over)
    kExitNoTerminal = 1,           // not started in a terminal
    kExitMainProgramNotStarted = 2,  // ZR.EXE missing or not executable: the quiet end
    kExitSaveFailed = 3,           // the save-failure report was shown
    kExitExeFileError = 4,         // "Error in EXE file": ZR.EXE could not be started
    kExitUnhandledFailure = 5,     // a failure with no handler in force
};

}  // namespace zr
