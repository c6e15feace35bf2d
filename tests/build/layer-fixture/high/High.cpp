#include "high/High.h"

namespace zr {

int highValue() { return lowValue() + 1; }

}  // namespace zr
