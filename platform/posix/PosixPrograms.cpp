#include "platform/posix/PosixPrograms.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zr {

std::optional<std::string> PosixPrograms::find(const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("."), closedir);
    if (!dir) return std::nullopt;
    while (const dirent* entry = readdir(dir.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        const std::string path = std::string("./") + entry->d_name;
        struct stat info {};
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (access(path.c_str(), X_OK) != 0) continue;
        return path;
    }
    return std::nullopt;
}

ProgramStart PosixPrograms::replaceProcess(const std::string& path) {
    std::fflush(nullptr);
    const std::string name = path.substr(path.rfind('/') + 1);
    char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
    execv(path.c_str(), argv);
    return {.reason = "cannot start " + path + ": " + std::strerror(errno)};
}

}  // namespace zr
