/*
 * Makes a freshly named directory under a given parent, fills it, and deletes it along with the
 * object unless it is to be kept. make must succeed before anything is added or moved out, since
 * those calls work through the two descriptors it stores, the parent's and the directory's own,
 * not through the path. Deletion depends on the same descriptors and on kept_: the destructor
 * skips it when kept_ is set, and remove deletes nothing once they are closed.
 */
#include "posix/PrivateDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>

#include "posix/Leftovers.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

constexpr int kNameAttempts = 100;
constexpr mode_t kPrivateMode = 0700;

}  // namespace

PrivateDirectory::~PrivateDirectory() {
    if (!kept_) remove();
}

PrivateDirectory& PrivateDirectory::operator=(PrivateDirectory&& other) noexcept {
    if (this != &other) {
        // The directory held so far is deleted before its descriptors are overwritten, as nothing
        // could reach it through this object afterwards.
        if (!kept_) remove();
        parent_ = std::move(other.parent_);
        directory_ = std::move(other.directory_);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
        kept_ = other.kept_;
        // The source no longer owns a directory; marked kept, its destructor leaves the moved one
        // alone.
        other.kept_ = true;
    }
    return *this;
}

bool PrivateDirectory::make(const std::string& parent, const std::string& prefix) {
    // remove does not look at kept_, so a second make deletes even a directory marked as kept.
    remove();
    FileDescriptor place(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!place.valid()) return false;
    removeLeftovers(place.get(), prefix, LeftoverKind::Directory);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = prefix + freshSuffix();
        // Made with exactly its mode, whatever the process's umask would take from it
        // (a directory without its owner's bits could not even be opened).
        const mode_t mask = ::umask(077);
        const int madeThere = ::mkdirat(place.get(), name.c_str(), kPrivateMode);
        const int error = errno;
        ::umask(mask);
        if (madeThere != 0) {
            if (error == EEXIST) continue;
            errno = error;
            return false;
        }
        // mkdirat gives no descriptor, so the name is opened in a second step; O_NOFOLLOW makes
        // that fail if a link has taken its place. The checks below then look at the opened
        // directory, not at the name.
        FileDescriptor directory(::openat(place.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!directory.valid()) return false;
        // A run tidying up took it before it was locked: another name.
        if (!markLive(place.get(), name, directory.get())) continue;
        struct stat status {};
        if (::fstat(directory.get(), &status) != 0) return false;
        // What was made must be this user's, with the owner's bits only.
        if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & 07777) != kPrivateMode) {
            errno = EPERM;
            return false;
        }
        // The members are set only after every check has passed, so a failed make leaves the
        // object holding nothing.
        parent_ = std::move(place);
        directory_ = std::move(directory);
        name_ = name;
        // One trailing slash is cut from the parent: "/tmp/" and "/tmp" both give "/tmp/" and the
        // name.
        path_ = (parent.size() > 1 && parent.back() == '/' ? parent.substr(0, parent.size() - 1) : parent) + "/" + name;
        kept_ = false;
        return true;
    }
    errno = EEXIST;
    return false;
}

bool PrivateDirectory::addLink(const std::string& name, const std::string& target) {
    // The target is stored as plain text and need not exist; a relative one is resolved from this
    // directory.
    return ::symlinkat(target.c_str(), directory_.get(), name.c_str()) == 0;
}

bool PrivateDirectory::addFile(const std::string& name, const std::string& text) {
    FileDescriptor file(::openat(directory_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                 0600));
    if (!file.valid()) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(file.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool PrivateDirectory::addDirectory(const std::string& name) {
    // The umask belongs to the whole process, so it is put back at once. Without the change, an
    // inherited 0277 would turn 0700 into 0500.
    const mode_t mask = ::umask(077);
    const int made = ::mkdirat(directory_.get(), name.c_str(), kPrivateMode);
    const int error = errno;
    ::umask(mask);
    errno = error;
    return made == 0;
}

std::optional<std::string> PrivateDirectory::moveOut(const std::string& name, const std::string& prefix) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string moved = prefix + freshSuffix();
        // RENAME_NOREPLACE makes a taken name fail with EEXIST where a plain rename could
        // overwrite the entry; the next try uses another suffix.
        if (::renameat2(directory_.get(), name.c_str(), parent_.get(), moved.c_str(), RENAME_NOREPLACE) == 0)
            return path_.substr(0, path_.rfind('/')) + "/" + moved;
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

bool PrivateDirectory::keepAcrossExec() {
    const int flags = ::fcntl(directory_.get(), F_GETFD);
    if (flags < 0 || ::fcntl(directory_.get(), F_SETFD, flags & ~FD_CLOEXEC) != 0) return false;
    // Set only once the descriptor is sure to stay open across exec; after a failure the
    // destructor still deletes the directory.
    kept_ = true;
    return true;
}

// Gives the directory up without deleting it: with both descriptors closed, a later remove has
// nothing to act on. path_ stays readable, unlike after remove.
void PrivateDirectory::leave() noexcept {
    directory_.reset();
    parent_.reset();
    name_.clear();
    kept_ = false;
}

void PrivateDirectory::remove() noexcept {
    // Deletion needs the open parent and the name, so it comes before the resets.
    if (directory_.valid() && parent_.valid()) removeDirectory(parent_.get(), name_);
    directory_.reset();
    parent_.reset();
    name_.clear();
    path_.clear();
    kept_ = false;
}

}  // namespace zr
