#pragma once
// The exit statuses of the run on the screen. When the main program takes this
// program's place, the run ends with the main program's status; a DOS main program
// runs in the DOS emulator as a child, and the run ends with the exit code it
// returned to DOS, with 128 + n when signal n ended the run meanwhile, or with
// kExitRunnerFailed (a main program that returns 125 itself is told apart by the
// line on standard error only). The commands of the command line have their own
// (cli/ExitStatus.h).

namespace zr {

enum ExitStatus : int {
    kExitDone = 0,                   // Escape at the drive prompt
    kExitNoTerminal = 1,             // not started in a terminal
    kExitMainProgramNotStarted = 2,  // left without saving, and no ZR.EXE to start
    kExitSaveFailed = 3,             // the save-failure report was shown
    kExitExeFileError = 4,           // "Error in EXE file": ZR.EXE could not be started
    kExitUnhandledFailure = 5,       // a failure with no handler in force
    kExitSavedNoMainProgram = 6,     // saved, and no ZR.EXE to start
    // The DOS emulator could not be started, or ended before the main program did
    // (so its exit code is not known): 125, as env(1) ends when it fails itself.
    kExitRunnerFailed = 125,
    kExitSignalBase = 128,           // + n: signal n ended the run
};

// SIGINT's number, which Ctrl+] q in a DOS session ends with as Ctrl+C does in
// DOSBox's window: 130.
inline constexpr int kInterruptSignal = 2;

}  // namespace zr
