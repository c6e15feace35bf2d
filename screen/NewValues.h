#pragma once
// The values typed on the configuration screen, held apart from the configuration
// record until the answer Yes commits them.
#include <array>

#include "config/Bytes.h"
#include "config/Numbers.h"

namespace zr {

struct NewValues {
    std::array<Bytes, 4> codes;  // fields 1 to 4: the code bytes
    Bytes color1Text;            // field 5: number text of the colour
    SingleNumber color2Number;   // field 6: the colour number; made into text at commit
    Bytes colorOn;               // field 7: "Y" or "N"
    Bytes brandPc;               // field 8: "Y" or "N"
};

}  // namespace zr
