#include "posix/Directories.h"

#include <sys/stat.h>

#include <cerrno>

ZR_PLACEMENT(after_screen);

namespace zr {

int makeDirectories(const std::string& path, mode_t mode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (const int error = makeDirectories(path.substr(0, slash), mode); error != 0) return error;
    }
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return errno;
    return 0;
}

}  // namespace zr
