#pragma once
// Writing the configuration record to the configuration file.
#include "main/Run.h"

namespace zr {

// Writes entries 1 to 8 of the record as the eight lines of run.state.configFileName,
// with the failure handler ReportSaveFailure in force from just before the file is
// opened. A failure of the file layer propagates with its location number: 2400
// while the file is opened or written, 2520 when it is closed.
void saveConfig(Run& run);

}  // namespace zr
