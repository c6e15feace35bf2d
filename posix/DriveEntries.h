#pragma once
// The names in a drive's directory: finding a file's entry without regard to
// case, and the hidden replacements a save writes before it puts one in place
// (".ZR.CNF.tmp-XXXXXX", never an 8.3 name), each marked live by its writer's lock
// (posix/Leftovers.h).
#include <optional>
#include <string>

#include "posix/ErrnoFaults.h"

namespace zr {

std::string upperName(std::string name);

// Throws a device error for a name that would leave the drive's directory.
void checkPlainName(const std::string& name);

// The entry of the directory whose name equals `name` without regard to case: the
// exact spelling if present, otherwise the first matching name in byte order (so
// that the choice does not depend on the directory's order). A directory that
// cannot be listed throws the fault of that step.
std::optional<std::string> findEntry(int directory, const std::string& name, DriveStep step);

// A fresh name for a replacement of `name`.
std::string replacementName(const std::string& name);

// A run that was killed while it saved leaves its replacement behind. Before a new
// one is made, those of the same file that no writer holds the lock of are removed;
// a live writer's (this process's own included) stay. Tidying is no part of the
// save: whatever goes wrong here is left as it is.
void removeReplacementsLeft(int directory, const std::string& name) noexcept;

}  // namespace zr
