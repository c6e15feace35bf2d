#pragma once
// The one line that says how a run ended when no main program took its place. It
// stands on the terminal's own lines, after the console was handed back:
//   zrconfig: saved B:ZR.CNF (/home/u/finance/ZR.CNF); no ZR.EXE in /home/u/dos, nothing started
//   zrconfig: left without saving; no ZR.EXE in /home/u/dos, nothing started
//   zrconfig: B:ZR.CNF was not saved: error 71 (disk not ready); the old file is unchanged
#include <string>

#include "run/Run.h"

namespace zr {

// exitStatus: the status the run ends with; failure: the failure that ended it,
// where one did. Empty for a status that has no line of its own.
std::string endOfRunLine(const Run& run, int exitStatus, const Failure* failure);

}  // namespace zr
