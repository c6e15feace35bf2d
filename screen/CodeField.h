#pragma once
// A printer-code field: decimal codes typed with blanks between them become a byte
// string, which is shown again in the field as numbers.
#include "runstate/Run.h"
#include "screen/Field.h"

namespace zr {

// Blanks the field's area, edits the field with editLine and converts the typed text
// (codesFromText). Gives status Normal and the code bytes, or Escape or Back from
// the line editor with no bytes. A code that is no byte fails as codesFromText says.
FieldEnd editCodeField(Run& run, const FieldSpec& field);

}  // namespace zr
