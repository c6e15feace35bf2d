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

// The line that says why the file that was there was not read, where the host
// said why, before the run's last line:
//   zrconfig: B:ZR.CNF could not be read: error 70 (Disk Write Protect): in use by another program; the
//             defaults were shown in its place
std::string unreadFileLine(const Run& run, const Failure& failure);

// The line while the main program runs in its runner, below the last screen:
//   zrconfig: ZR.EXE runs in the DOSBox window; the terminal returns when it closes
std::string runningLine(const std::string& runner);

// The lines after the main program ran in its runner, a few for a glance: how it
// ended (its exit code, or why it is not known) and the print directory once (~
// for the home directory, on the same line where that fits in 80 columns), then
// one line per job by its name there, with what the print helper said of it (its
// pages, language and paper, warnings, where it was sent) and the bytes dropped;
// the jobs a run cut short had left, collected now; how to send them, once, when
// they were sent nowhere or a send failed; where jobs that could not be stored
// are left, and the runner's log when the runner failed:
//   zrconfig: ZR.EXE ended with exit code 3; it printed 2 jobs into ~/print:
//   zrconfig:   2026-01-05_10-00-00_001.prn: 1 page (ESC/P, A4)
//   zrconfig:   2026-01-05_10-00-07_002.prn: 3 pages (ESC/P, A4)
//   zrconfig: to print them: ZR_PRINTER=QUEUE for every job, lp -d QUEUE FILE.pdf
std::vector<std::string> endOfSupervisedRunLines(const SupervisedEnd& end);

// The exit status after the main program ran in its runner: 128 + n when signal n
// ended the run, else the main program's exit code, else kExitRunnerFailed.
int supervisedRunStatus(const SupervisedEnd& end);

}  // namespace zr
