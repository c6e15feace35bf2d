#pragma once
// A printer-code field: decimal codes typed with blanks between them become a byte
// string, which is shown again in the field as numbers.
#include "main/Run.h"

namespace zr {

// Edits the field run.state.fieldSpec with editLine and converts the typed text.
// Leaves the status in run.state.status (Normal, or Escape/Back passed on from the
// line editor) and the bytes in run.state.codeResult (empty after Escape or Back).
// A code that is no byte fails: 6 when it cannot be read or rounded to a whole
// number, 5 when the whole number lies outside 0 to 255. Codes 10 and 13 are
// dropped.
void editCodeField(Run& run);

}  // namespace zr
