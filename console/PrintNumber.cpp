// A number as a screen item: it starts on the next row when the number text and
// its trailing blank do not fit on the rest of the row.
#include "console/PrintNumber.h"

#include "core/Numbers.h"

namespace zr {

void printNumber(TextScreen& screen, int whole) {
    const Bytes text = numberText(whole);
    screen.fitLine(static_cast<int>(text.size()) + 1);
    for (std::size_t i = 0; i < text.size(); ++i) screen.putByte(byteAt(text, i));
    screen.putByte(' ');
}

}  // namespace zr
