#pragma once
// An input field on the screen, and how editing one ends.
#include "console/EditStatus.h"
#include "core/Bytes.h"

namespace zr {

// The most characters the user may type (also the number of blanks that clear the
// field), and the row and column of its first character.
struct FieldSpec {
    int length = 1;
    int row = 1;
    int column = 1;
};

// The status a field or prompt ended with, and what it gives: the typed text of a
// field, the code bytes of a printer-code field, the answer of a yes/no question.
// The text is empty after Escape and Back.
struct FieldEnd {
    EditStatus status = EditStatus::Normal;
    Bytes text;
};

}  // namespace zr
