#pragma once
// The configuration screen as a whole: the eight fields in their fixed order with
// Back and Escape, the checks of the colour numbers and yes/no answers, the
// confirmation, and on Yes the commit of the new values and the save.
#include "runstate/Run.h"
#include "core/Bytes.h"
#include "screen/Field.h"

namespace zr {

// Draws the screen from the record and leads through the fields. Returns after
// Escape (nothing committed or written) or after a successful save (handler
// LeaveScreen). The answer No starts it again from the stored values. Failures of
// the printer-code fields and of saving propagate.
void runConfigScreen(Run& run);

// One key for a yes/no question: Enter takes the default answer, Y and N (typed in
// either case) answer, Ctrl+Left arrow goes back, Escape leaves; other keys are
// ignored and the next key is read with the keys typed ahead thrown away. Gives the
// status (Yes, Normal for No, Escape or Back) and the answer (empty after Back).
// Shows nothing.
FieldEnd askYesNo(Run& run, const Bytes& defaultAnswer);

}  // namespace zr
