#pragma once
// The one line that says how a run ended when no main program took its place. It
// stands on the terminal's own lines, after the console was handed back:
//   zrconfig: saved B:ZR.CNF (/home/u/finance/ZR.CNF); no ZR.EXE in /home/u/dos, nothing started (the
//             normal end without the finance package's ZR.EXE)
//   zrconfig: left without saving; no ZR.EXE in /home/u/dos, nothing started (...)
//   zrconfig: B:ZR.CNF was not saved: error 70 (Disk Write Protect): permission denied; the old file is unchanged
//   zrconfig: B:ZR.CNF was not saved: error 71 (Disk not Ready): no directory /home/u/finance
#include <string>
#include <vector>

#include "host/Programs.h"
#include "runstate/Run.h"

namespace zr {

// exitStatus: the status the run ends with; failure: the failure that ended it,
// where one did. Empty for a status that has no line of its own.
std::string endOfRunLine(const Run& run, int exitStatus, const Failure* failure);

// The line while the main program runs in its runner, below the last screen:
//   zrconfig: ZR.EXE runs in the DOSBox window; the terminal returns when it closes
std::string runningLine(const std::string& runner);

// The lines after the main program ran in its runner: how it ended (its exit code,
// or why it is not known), every job it printed by the job file's full name,
// followed by what the print helper said of it (its PDF, where it was sent), how
// to send the jobs when they were sent nowhere, where jobs that could not be
// stored are left, and the runner's log when the runner failed:
//   zrconfig: ZR.EXE ended with exit code 3; it printed 1 job
//   zrconfig: job 1: /home/u/.local/share/zrconfig/print/2026-01-05_10-00-00_001.prn
//   zrconfig: /home/u/.local/share/zrconfig/print/2026-01-05_10-00-00_001.pdf: 1 page (ESC/P, A4)
//   zrconfig: not sent to a printer, since ZR_PRINTER is not set: ...
std::vector<std::string> endOfSupervisedRunLines(const SupervisedEnd& end);

// The exit status after the main program ran in its runner: 128 + n when signal n
// ended the run, else the main program's exit code, else kExitRunnerFailed.
int supervisedRunStatus(const SupervisedEnd& end);

}  // namespace zr
