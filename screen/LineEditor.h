#pragma once
// The field line editor: the one routine through which a value is typed into a
// field of the configuration screen.
#include "main/Run.h"

namespace zr {

// Edits the field run.state.fieldSpec: blanks it, echoes accepted characters (bytes
// 32 to 122 after every byte above 96 was lowered by 32) up to the field's length,
// deletes with Backspace, and ends on Enter, Escape or Ctrl+Left arrow.
// Leaves the status in run.state.status (Normal, Escape or Back) and the typed text
// in run.state.currentKey (empty unless the field ended with Enter).
void editLine(Run& run);

}  // namespace zr
