#pragma once

namespace zr {

// An input field on the screen: the most characters the user may type (also the
// number of blanks that clear it), and the row and column of its first character.
struct FieldSpec {
    int length = 1;
    int row = 1;
    int column = 1;
};

}  // namespace zr
