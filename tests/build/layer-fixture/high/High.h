#pragma once
#include "low/Low.h"

namespace zr {

int highValue();

}  // namespace zr
