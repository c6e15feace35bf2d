/*
 * Wraps two lookups of the process's surroundings so that absence is an empty optional.
 */
#include "posix/ProcessSettings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace zr {

std::optional<std::string> fromEnvironment(const std::string& setting) {
    const char* value = std::getenv(setting.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> currentDirectory() {
    std::vector<char> buffer(4096);
    // ERANGE means the name did not fit: the buffer doubles, 4096 to 8192 and so on, until it
    // does.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

}  // namespace zr
