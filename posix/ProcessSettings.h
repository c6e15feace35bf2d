#pragma once
// What the process was started with: its environment settings and its current
// directory.
#include <optional>
#include <string>

namespace zr {

// The value of the environment setting, or nothing when it is not set.
std::optional<std::string> fromEnvironment(const std::string& setting);

// The absolute name of the current directory, or nothing (errno says why) when it
// cannot be named, for example because it was removed.
std::optional<std::string> currentDirectory();

}  // namespace zr
