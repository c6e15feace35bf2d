#pragma once
// A path as Windows completes it (GetFullPathNameW): absolute, against the current
// directory of its drive; empty when Windows cannot.
#include <string>

namespace zr {

std::string fullPathOf(const std::string& path);

}  // namespace zr
