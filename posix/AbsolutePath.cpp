#include "posix/AbsolutePath.h"

ZR_PLACEMENT(after_screen);

namespace zr {

std::string absolutePath(const std::string& path, const std::string& currentDirectory) {
    const std::string joined = !path.empty() && path[0] == '/' ? path : currentDirectory + "/" + path;
    std::string result;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (!part.empty() && part != ".") result += "/" + part;
        start = end + 1;
    }
    return result.empty() ? "/" : result;
}

}  // namespace zr
