/*
 * Classifies a file by its first bytes before its execute permission, and lists the directory
 * entries that match a name in any case.
 */
#include "posix/ProgramFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "dossession/DosProgram.h"

namespace zr {

ProgramKind programKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return ProgramKind::None;
    // Without blocking: the file may have been swapped for a FIFO since the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A file that cannot be opened for reading may still be executable, so failure here falls
    // through to the access test.
    if (fd >= 0) {
        char first[2] = {};
        ssize_t got = 0;
        do {
            got = ::read(fd, first, sizeof first);
        } while (got < 0 && errno == EINTR);
        ::close(fd);
        // Only the bytes read are passed on, so a file of one byte is judged by that one.
        if (got > 0 && beginsAsDosProgram(std::string_view(first, static_cast<std::size_t>(got))))
            return ProgramKind::Dos;
    }
    return ::access(path.c_str(), X_OK) == 0 ? ProgramKind::Native : ProgramKind::None;
}

std::vector<std::string> namesMatching(const std::string& directory, const std::string& name) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing.get()))
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) names.emplace_back(entry->d_name);
    std::sort(names.begin(), names.end(), [&name](const std::string& a, const std::string& b) {
        // For "Game.exe" the order is "Game.exe", "GAME.EXE", "game.exe": the exact name wins,
        // then upper case sorts before lower.
        if ((a == name) != (b == name)) return a == name;
        return a < b;
    });
    return names;
}

}  // namespace zr
