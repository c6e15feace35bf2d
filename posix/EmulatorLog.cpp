/*
 * Works out where the emulator's log belongs and opens it anew for writing. openEmulatorLog makes
 * a replacement file in the log's directory and puts it over the old name, keeping the descriptor
 * for the emulator's output. A refusal becomes a line in the result instead of an exception, and
 * the descriptor then falls back to /dev/null.
 */
#include "posix/EmulatorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/PathRule.h"

ZR_PLACEMENT(after_screen);

namespace zr {

std::optional<std::string> emulatorLogPath(const StateSettings& settings) {
    const std::string file = std::string("/zrconfig/") + kEmulatorLogName;
    // A relative or empty XDG_STATE_HOME is passed over in favour of HOME. With "/s" the result is
    // "/s/zrconfig/dosbox.log".
    if (settings.stateHome && !settings.stateHome->empty() && settings.stateHome->front() == '/')
        return *settings.stateHome + file;
    if (settings.home && !settings.home->empty()) return *settings.home + "/.local/state" + file;
    return std::nullopt;
}

EmulatorLog openEmulatorLog(const std::optional<std::string>& path) {
    EmulatorLog log;
    if (path) {
        // The split needs a slash in the path; those from emulatorLogPath have one.
        const std::string directoryPath = path->substr(0, path->rfind('/'));
        const std::string name = path->substr(path->rfind('/') + 1);
        try {
            // A new file renamed over the old log: nothing is written through a link
            // or another name of the old one, and what is no regular file stays.
            PathRule rule;
            rule.directory(directoryPath, true);
            const ReachedName entry = rule.reachToWrite(*path);
            const int directory = entry.directory.get();
            Replacement replacement = makeReplacement(directory, entry.name);
            if (!replacement.file.valid()) throw PathRefused(entry.path, std::strerror(errno));
            if (!placeOver(directory, replacement, entry.name)) {
                // Kept before unlinkat, which may change errno, so that the message gives the
                // reason the placing failed.
                const int error = errno;
                ::unlinkat(directory, replacement.name.c_str(), 0);
                throw PathRefused(entry.path, std::strerror(error));
            }
            log.file = std::move(replacement.file);
            log.path = *path;
        } catch (const PathRefused& refused) {
            log.failure = "cannot write " + *path + ": " + refused.about(*path);
        }
    } else {
        log.failure = "neither XDG_STATE_HOME nor HOME is set";
    }
    // Reached without a path as well as after a refusal.
    if (!log.file.valid()) log.file = FileDescriptor(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    return log;
}

}  // namespace zr
