#pragma once
// Paths as text: joined, taken apart, made absolute. Nothing here asks the file
// system; ".." parts are kept, since a link on the way decides where they lead.
#include <string>
#include <vector>

namespace zr {

// The name in the directory: the name itself when it is absolute or there is no
// directory.
std::string joinedPath(const std::string& directory, const std::string& name);

// The parts of a path between its slashes, without empty and "." parts.
std::vector<std::string> pathParts(const std::string& path);

// A path made absolute against the directory, without empty and "." parts and
// without a trailing slash ("/" stays itself).
std::string absolutePath(const std::string& path, const std::string& currentDirectory);

}  // namespace zr
