#pragma once
// Directories made where they are missing.
#include <sys/types.h>

#include <string>

namespace zr {

// Makes the directory and every missing one above it, each with the mode (less
// the umask); 0 when it is there as a directory, else the errno.
int makeDirectories(const std::string& path, mode_t mode);

}  // namespace zr
