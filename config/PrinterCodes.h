#pragma once
// Printer codes as they are typed: decimal numbers separated by blanks, each read
// by the number rules (core/Numbers.h) and rounded to a whole number, which must
// be a byte. Codes 10 and 13 are dropped, since they would end a line of ZR.CNF,
// and 26, since it would end the file.
#include "core/Bytes.h"

namespace zr {

// The code bytes of the typed text, converted from left to right: each maximal run
// of non-blank bytes is one code. A code that is no byte fails there: 6 when it
// cannot be read or rounded to a whole number, 5 when the whole number lies
// outside 0 to 255.
Bytes codesFromText(const Bytes& typedText);

}  // namespace zr
