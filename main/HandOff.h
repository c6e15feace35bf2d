#pragma once
#include "runstate/Run.h"

namespace zr {

// The two texts on row 25, the handler EndQuietly, and the start of ZR.EXE from the
// current directory of the default drive: in this program's place, or (a DOS
// program) in the DOS emulator, which this program stays with to its end and then
// reports on. A missing or unusable ZR.EXE fails (to EndQuietly). Returns the exit
// status only where the main program did not take this program's place.
int startMainProgram(Run& run);

// The end of the run: the screen line ended, every file closed, the console handed
// back, then the line that says how the run ended (failure: the failure that ended
// it, where one did). Returns the exit status to end with.
int endRun(Run& run, int exitStatus, const Failure* failure = nullptr);

}  // namespace zr
