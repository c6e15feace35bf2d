#pragma once
// The exit statuses of a run: the run on the screen uses the small numbers, the
// command-line commands the numbers of the BSD sysexits convention. When the main
// program takes this program's place, the run ends with the main program's status
// (through the DOS emulator: the emulator's, which is 0 for DOSBox whatever the
// DOS program returned).

namespace zr {

enum ExitStatus : int {
    kExitDone = 0,                   // Escape at the drive prompt; a command done
    kExitNoTerminal = 1,             // not started in a terminal
    kExitMainProgramNotStarted = 2,  // left without saving, and no ZR.EXE to start
    kExitSaveFailed = 3,             // the save-failure report was shown
    kExitExeFileError = 4,           // "Error in EXE file": ZR.EXE could not be started
    kExitUnhandledFailure = 5,       // a failure with no handler in force
    kExitSavedNoMainProgram = 6,     // saved, and no ZR.EXE to start
    kExitUsage = 64,                 // EX_USAGE: an unknown option or operand, a missing or bad DRIVE
    kExitBadSetting = 65,            // EX_DATAERR: --set with a bad NAME or VALUE; nothing written
    kExitPrintedDefaults = 66,       // EX_NOINPUT: --print could not read ZR.CNF and printed the defaults
    kExitNotSaved = 74,              // EX_IOERR: --set could not save ZR.CNF, or the output could not be written
};

}  // namespace zr
