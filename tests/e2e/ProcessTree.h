#pragma once
// The processes under a process, read from /proc, for the tests and benchmarks that
// look after what the utility started (DOSBox, its watch).
#include <sys/types.h>

#include <vector>

namespace zr::e2e {

// The processes whose parent is `parent`. A process that ends while it is looked
// at is passed over.
std::vector<pid_t> childrenOf(pid_t parent);

}  // namespace zr::e2e
