#pragma once
// A path made absolute against a directory, without empty and "." parts and
// without a trailing slash ("/" stays itself); ".." parts are kept, since a link
// on the way decides where they lead.
#include <string>

namespace zr {

std::string absolutePath(const std::string& path, const std::string& currentDirectory);

}  // namespace zr
