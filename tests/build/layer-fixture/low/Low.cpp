#include "low/Low.h"

namespace zr {

int lowValue() { return static_cast<int>(baseName().size()); }

}  // namespace zr
