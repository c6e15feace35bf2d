#pragma once
// What the program says of itself: the synopsis, shown after a usage error; the
// whole help of --help; the lines of --version. Each program has its own: the
// Windows program names no print command, only the variables it reads (the rows
// of cli/Environment.cpp marked for it), its exit statuses as Windows gives them,
// and its README instead of the manual page. Each text ends with a line end.
#include <string>

#include "cli/Host.h"

namespace zr {

const char* usageText(Host host);
std::string helpText(Host host);
std::string versionText(Host host);

}  // namespace zr
