#pragma once
#include "runstate/Run.h"

namespace zr {

// Prepares the 80-column screen, shows the banner, binds F1 to F7 to the digits 1 to
// 7 and hides the function-key line.
void startUp(Run& run);

// Asks for the data drive until a letter A to D is typed and forms configFileName.
// Returns false when the user pressed Escape at the prompt.
bool selectDataDrive(Run& run);

}  // namespace zr
