#include "platform/posix/SavePlace.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/posix/ErrnoFaults.h"

namespace zr {

namespace {

// As many links in a row as the host itself follows before it calls it a loop.
constexpr int kMostLinks = 40;

FileDescriptor duplicate(int fd) {
    FileDescriptor copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!copy.valid()) raiseErrno(DriveStep::Create, "duplicate directory");
    return copy;
}

// The place in the drive's directory itself, with no old file to take after.
SavePlace inDriveDirectory(int driveDirectory, const std::string& entry) {
    return {duplicate(driveDirectory), entry, std::nullopt};
}

std::string linkText(const HostCalls& calls, int directory, const std::string& name) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = calls.make("readlinkat", [&] {
        return ::readlinkat(directory, name.c_str(), buffer.data(), buffer.size());
    });
    if (length < 0) raiseErrno(DriveStep::Create, "read link " + name);
    if (static_cast<std::size_t>(length) == buffer.size()) {
        errno = ENAMETOOLONG;
        raiseErrno(DriveStep::Create, "read link " + name);
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

FileDescriptor openDirectory(const HostCalls& calls, int from, const std::string& path) {
    FileDescriptor directory(calls.make("openat", [&] {
        return ::openat(from, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }));
    if (!directory.valid()) raiseErrno(DriveStep::Create, "open directory " + path);
    return directory;
}

}  // namespace

SavePlace findSavePlace(const HostCalls& calls, int driveDirectory, const std::string& entry) {
    SavePlace place{duplicate(driveDirectory), entry, std::nullopt};
    for (int links = 0;; ++links) {
        struct stat status {};
        const int looked = calls.make("fstatat", [&] {
            return ::fstatat(place.directory.get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
        });
        if (looked != 0) {
            if (errno == ENOENT) return place;  // nothing there yet: the file is made there
            raiseErrno(DriveStep::Create, "look at " + place.name);
        }
        if (S_ISREG(status.st_mode)) {
            place.oldFile = status;
            return place;
        }
        if (!S_ISLNK(status.st_mode) || links == kMostLinks) return inDriveDirectory(driveDirectory, entry);

        // The link's text names the next place, relative to the link's own directory
        // unless it starts with a slash.
        const std::string text = linkText(calls, place.directory.get(), place.name);
        const auto slash = text.rfind('/');
        const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") return inDriveDirectory(driveDirectory, entry);
        if (slash != std::string::npos) {
            const std::string directory = slash == 0 ? std::string("/") : text.substr(0, slash);
            place.directory = openDirectory(calls, place.directory.get(), directory);
        }
        place.name = name;
    }
}

}  // namespace zr
