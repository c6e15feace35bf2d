#pragma once
// The values typed on the configuration screen, held apart from the configuration
// record until the answer Yes commits them.
#include <array>

#include "runtime/Bytes.h"

namespace zr {

struct NewValues {
    std::array<Bytes, 4> codes;  // fields 1 to 4: the code bytes
    // Fields 5 and 6: the colour numbers accepted, 0 to 7. Both are kept as numbers
    // and made into their number texts when they are committed.
    int color1 = 0;
    int color2 = 0;
    Bytes colorOn;  // field 7: "Y" or "N"
    Bytes brandPc;  // field 8: "Y" or "N"
};

}  // namespace zr
