#pragma once
// The names in a directory opened as a descriptor, read through a descriptor of
// their own (the caller's stays where it was).
#include <string>
#include <vector>

namespace zr {

// Every name but "." and "..", in the directory's order; empty when it cannot be
// listed.
std::vector<std::string> namesIn(int directory);

}  // namespace zr
