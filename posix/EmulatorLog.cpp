#include "posix/EmulatorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/Directories.h"

ZR_PLACEMENT(after_screen);

namespace zr {

std::optional<std::string> emulatorLogPath(const StateSettings& settings) {
    const std::string file = std::string("/zrconfig/") + kEmulatorLogName;
    if (settings.stateHome && !settings.stateHome->empty() && settings.stateHome->front() == '/')
        return *settings.stateHome + file;
    if (settings.home && !settings.home->empty()) return *settings.home + "/.local/state" + file;
    return std::nullopt;
}

EmulatorLog openEmulatorLog(const std::optional<std::string>& path) {
    EmulatorLog log;
    if (path) {
        const std::string directory = path->substr(0, path->rfind('/'));
        if (const int error = makeDirectories(directory, 0700); error != 0) {
            log.failure = "cannot make " + directory + ": " + std::strerror(error);
        } else {
            // Only a regular file of that name is written: opening never waits, and
            // never follows a link.
            log.file = FileDescriptor(::open(path->c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                                             0600));
            struct stat status {};
            if (log.file.valid() && (::fstat(log.file.get(), &status) != 0 || !S_ISREG(status.st_mode))) {
                log.file.reset();
                errno = EINVAL;
            }
            if (log.file.valid() && ::ftruncate(log.file.get(), 0) == 0)
                log.path = *path;
            else
                log.failure = "cannot write " + *path + ": " + std::strerror(errno);
            if (log.path.empty()) log.file.reset();
        }
    } else {
        log.failure = "neither XDG_STATE_HOME nor HOME is set";
    }
    if (!log.file.valid()) log.file = FileDescriptor(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    return log;
}

}  // namespace zr
