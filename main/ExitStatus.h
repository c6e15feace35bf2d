#pragma once
// The exit statuses of the run on the screen. When the main program takes this
// program's place, the run ends with the main program's status (through the DOS
// emulator: the emulator's, which is 0 for DOSBox whatever the DOS program
// returned). The commands of the command line have their own (cli/ExitStatus.h).

namespace zr {

enum ExitStatus : int {
    kExitDone = 0,                   // Escape at the drive prompt
    kExitNoTerminal = 1,             // not started in a terminal
    kExitMainProgramNotStarted = 2,  // left without saving, and no ZR.EXE to start
    kExitSaveFailed = 3,             // the save-failure report was shown
    kExitExeFileError = 4,           // "Error in EXE file": ZR.EXE could not be started
    kExitUnhandledFailure = 5,       // a failure with no handler in force
    kExitSavedNoMainProgram = 6,     // saved, and no ZR.EXE to start
};

}  // namespace zr
