/*
 * Splits path text at its slashes and puts it together again, with no state between calls.
 * absolutePath builds on pathParts and so shares its dropping of empty and "." parts.
 */
#include "posix/PathText.h"

namespace zr {

std::string joinedPath(const std::string& directory, const std::string& name) {
    if (name.empty()) return directory;
    if (name[0] == '/' || directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= because start may equal the size: "a/" gives "a", then an empty part at 2,
    // which is dropped, and start 3 ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

std::string absolutePath(const std::string& path, const std::string& currentDirectory) {
    std::string result;
    for (const std::string& part : pathParts(!path.empty() && path[0] == '/' ? path : currentDirectory + "/" + path))
        result += "/" + part;
    return result.empty() ? "/" : result;
}

}  // namespace zr
