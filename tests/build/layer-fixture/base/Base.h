#pragma once
#include <string>

namespace zr {

inline std::string baseName() { return "base"; }

}  // namespace zr
