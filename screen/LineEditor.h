#pragma once
// The field line editor: the one routine through which a value is typed into a
// field of the configuration screen.
#include "runstate/Run.h"
#include "screen/Field.h"

namespace zr {

// Edits the field: blanks it, echoes accepted characters (bytes 32 to 122 once
// upper-cased by keys::upperCase) up to the field's length, deletes with
// Backspace, and ends on Enter (status Normal and the typed text), Escape or
// Ctrl+Left arrow (status Back). Other extended keys do nothing.
FieldEnd editLine(Run& run, const FieldSpec& field);

}  // namespace zr
