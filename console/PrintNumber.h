#pragma once
// A number as a screen item: the line-fit rule with the text's length plus 1, then
// the number text and one blank.
#include "console/TextScreen.h"

namespace zr {

void printNumber(TextScreen& screen, int whole);

}  // namespace zr
