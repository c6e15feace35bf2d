#pragma once
#include "runstate/Run.h"

namespace zr {

// The location number of closing every file at the end of the report.
inline constexpr int kClosingAllLocation = 1620;

// How often closing the files at the end of the report may fail before the written
// file is abandoned (the previous configuration file stays as it was).
inline constexpr int kMaxFailedCloses = 3;

// The handler ReportSaveFailure: the disk-full line for code 61, the report on row
// 25, the wait for a key, then the end of the run. A failure while the files are
// closed at the end is reported again with location 1620. Returns the exit status.
int reportSaveFailure(Run& run);

// "Press any key to continue" at row 25, column 40, after keys typed ahead are
// thrown away; any key ends the wait.
void waitAnyKey(Run& run);

}  // namespace zr
