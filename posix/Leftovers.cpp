/*
 * Tells entries still in use from abandoned ones by a non-blocking flock, and deletes the
 * abandoned ones through open directory descriptors. markLive locks an entry that was just made; a
 * later removeLeftovers tries the same lock and deletes only what it manages to lock. Directories
 * are cleared by emptyDirectory first, since unlinkat removes only empty ones. Failures to delete
 * are not reported: what cannot be opened or unlinked stays.
 */
#include "posix/Leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "posix/DirectoryNames.h"
#include "posix/FileDescriptor.h"

namespace zr {

namespace {

// Directories inside a private directory go no deeper than this; anything deeper is
// not the utility's and stays.
constexpr int kDeepest = 8;

int lockWithoutWaiting(int fd) {
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result;
}

void emptyDirectory(int directory, int depth) noexcept {
    for (const std::string& name : namesIn(directory)) {
        struct stat status {};
        if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(status.st_mode)) {
            ::unlinkat(directory, name.c_str(), 0);
            continue;
        }
        // The starting directory is depth 0, so a directory at depth 8 still loses its files, but
        // its subdirectories are not entered. Removing the directories above those then fails
        // because they are not empty.
        if (depth >= kDeepest) continue;
        const FileDescriptor inner(::openat(directory, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!inner.valid()) continue;
        emptyDirectory(inner.get(), depth + 1);
        ::unlinkat(directory, name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

std::string freshSuffix() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::size_t kLength = 6;
    std::random_device device;
    // sizeof counts the closing NUL: 63 - 2 = 61 is the index of the last of the 62 characters,
    // and the distribution includes both ends.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kLength; ++i) suffix.push_back(kChars[pick(device)]);
    return suffix;
}

bool markLive(int directory, const std::string& name, int fd) noexcept {
    // A busy lock means that another run holds the entry, so the maker must start over; any other
    // lock error counts as success.
    if (lockWithoutWaiting(fd) != 0) return errno != EWOULDBLOCK;
    struct stat made {};
    struct stat there {};
    if (::fstat(fd, &made) != 0) return true;
    if (::fstatat(directory, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) return false;
    // The name may have been removed and taken again before the lock was held, so device and inode
    // must match the descriptor.
    return made.st_dev == there.st_dev && made.st_ino == there.st_ino;
}

void removeDirectory(int parent, const std::string& name) noexcept {
    const FileDescriptor directory(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory.valid()) return;
    emptyDirectory(directory.get(), 0);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

void removeLeftovers(int directory, const std::string& prefix, LeftoverKind kind) noexcept {
    for (const std::string& name : namesIn(directory)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // O_NONBLOCK keeps a FIFO whose name matches from stalling the open.
        const int flags = kind == LeftoverKind::Directory ? O_RDONLY | O_DIRECTORY : O_RDONLY | O_NONBLOCK | O_NOCTTY;
        const FileDescriptor entry(::openat(directory, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
        if (!entry.valid()) continue;
        struct stat status {};
        if (::fstat(entry.get(), &status) != 0) continue;
        const bool ofKind = kind == LeftoverKind::Directory ? S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
                                                             : S_ISREG(status.st_mode);
        // Holding the lock, it is ours to remove: no maker is left to mark it live.
        if (!ofKind || lockWithoutWaiting(entry.get()) != 0) continue;
        if (kind == LeftoverKind::Directory) {
            emptyDirectory(entry.get(), 0);
            ::unlinkat(directory, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(directory, name.c_str(), 0);
        }
    }
}

}  // namespace zr
