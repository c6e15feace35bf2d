#pragma once
#include "base/Base.h"

namespace zr {

int lowValue();

}  // namespace zr
