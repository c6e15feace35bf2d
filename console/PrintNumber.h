#pragma once
// A number as a screen item: it starts on the next row when its text and one blank
// do not fit on the rest of the row, then the number text and the blank follow.
#include "console/TextScreen.h"

namespace zr {

void printNumber(TextScreen& screen, int whole);

}  // namespace zr
