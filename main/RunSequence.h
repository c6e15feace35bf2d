#pragma once
// The run from start to end: start-up and drive selection, loading, the
// configuration screen step and the hand-off, with the one failure dispatch point
// that runs the failure handler in force.
#include "runstate/Run.h"

namespace zr {

// Runs the utility on the run's devices; returns the exit status the program ends
// with (when the main program was started in its place on a real machine, this
// function never returns).
int runUtility(Run& run);

}  // namespace zr
