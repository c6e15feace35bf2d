#pragma once
// Saving: the configuration record written to the configuration file.
#include "runstate/Run.h"

namespace zr {

// Writes the record to run.state.configFileName, with the failure handler
// ReportSaveFailure in force from just before the file is opened. A failure of the
// file layer propagates with its location number (configfile::write).
void saveConfig(Run& run);

}  // namespace zr
