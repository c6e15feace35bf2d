/*
 * Reaches files and directories for printing by walking each path through descriptors and judging
 * every symbolic link before following it. wayTo is the common walk: directory uses it to open a
 * directory, making missing parts if asked, and reach uses it to find an entry's directory before
 * resolving links at the last name. reachToWrite and openToRead add their own conditions to reach.
 * Refusals in these methods are thrown as PathRefused, whereas createNewFile, makeReplacement and
 * placeOver report failure through their result and errno. To write a file, the replacement is
 * made in the directory that reachToWrite returned, filled, and then renamed by placeOver.
 */
#include "posix/PathRule.h"

#include <fcntl.h>
#include <limits.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "posix/Leftovers.h"
#include "posix/LinkWalk.h"
#include "posix/PathText.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr mode_t kDirectoryMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr int kNameAttempts = 100;

// The name in the directory; in the current directory ("."), the name alone.
std::string joined(const std::string& directory, const std::string& name) {
    return directory == "." && !name.empty() ? name : joinedPath(directory, name);
}

// The error number is passed by value, so building the message cannot disturb it.
[[noreturn]] void refuse(const std::string& path, int error) {
    throw PathRefused(path, std::strerror(error));
}

// The link's text split into the way to its directory and its last name; a text
// that ends in a directory leads to that directory itself (".").
void splitLinkText(const std::string& text, std::string& way, std::string& last) {
    const std::size_t slash = text.rfind('/');
    last = slash == std::string::npos ? text : text.substr(slash + 1);
    way = slash == std::string::npos ? std::string() : text.substr(0, slash == 0 ? 1 : slash);
    if (last.empty() || last == "..") {
        way = text;
        last = ".";
    }
}

// Makes the directory with exactly its mode, whatever the umask.
int makeDirectoryAt(int parent, const std::string& name) {
    // A umask such as 0277 would turn mode 0700 into 0500; with 077 set, all three owner bits
    // survive. The umask belongs to the whole process, so it is put back right after the call.
    const mode_t mask = ::umask(077);
    const int made = ::mkdirat(parent, name.c_str(), kDirectoryMode);
    const int error = errno;
    ::umask(mask);
    errno = error;
    return made;
}

}  // namespace

void PathRule::countLink(const std::string& path) {
    // Forty links pass and the 41st is refused with ELOOP. The count lasts for the life of the
    // object, across all its calls.
    if (linksLeft_-- <= 0) refuse(path, ELOOP);
}

bool PathRule::linkText(int directory, const std::string& path, const std::string& name, std::string& text) {
    const FileDescriptor link(::openat(directory, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!link.valid()) refuse(path, errno);
    struct stat status {};
    if (::fstat(link.get(), &status) != 0) refuse(path, errno);
    if (!S_ISLNK(status.st_mode)) return false;
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlinkat(link.get(), "", buffer.data(), buffer.size());
    if (length < 0) refuse(path, errno);
    // A text that fills the buffer may have been cut short by readlinkat, so it is refused rather
    // than followed in part.
    if (static_cast<std::size_t>(length) == buffer.size()) refuse(path, ENAMETOOLONG);
    text.assign(buffer.data(), static_cast<std::size_t>(length));
    // The notice names the link already, so the place is left empty to keep it from appearing
    // twice.
    if (std::string notice = refusedLinkNotice(path, text, status, user_); !notice.empty()) throw PathRefused({}, notice);
    return true;
}

// `where` is kept in step with `current`, so a refusal names the place actually reached. `make`
// applies to the parts of this path only, not to those inside a link's text.
FileDescriptor PathRule::wayTo(int from, std::string& where, const std::string& path, bool make) {
    const bool absolute = !path.empty() && path[0] == '/';
    if (absolute) where = "/";
    FileDescriptor current(::openat(absolute ? AT_FDCWD : from, absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current.valid()) refuse(where, errno);
    for (const std::string& part : pathParts(path)) {
        const std::string partPath = joined(where, part);
        // Goes round at most twice for a part: a missing directory is made and then opened like
        // any other. madeHere ends the attempts if it has vanished again by then.
        for (bool madeHere = false;;) {
            FileDescriptor next(::openat(current.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.valid()) {
                current = std::move(next);
                where = partPath;
                break;
            }
            // Saved because makeDirectoryAt and linkText make calls that can overwrite errno.
            const int error = errno;
            if (error == ENOENT && make && !madeHere && part != "..") {
                // EEXIST is no failure: something took the name since the open, and the next round
                // finds out whether it is a directory, a link or something else.
                if (makeDirectoryAt(current.get(), part) != 0 && errno != EEXIST)
                    throw PathRefused(partPath, std::string("cannot be made: ") + std::strerror(errno));
                madeHere = true;
                continue;
            }
            std::string text;
            if (part == ".." || (error != ENOTDIR && error != ELOOP)) refuse(partPath, error);
            // The open also fails this way on a plain file, for which linkText gives false; a link
            // of another user throws inside linkText.
            if (!linkText(current.get(), partPath, part, text)) refuse(partPath, ENOTDIR);
            countLink(partPath);
            // Where a link leads, nothing is made: the way must be there.
            current = wayTo(current.get(), where, text, false);
            break;
        }
    }
    return current;
}

FileDescriptor PathRule::directory(const std::string& path, bool make) {
    std::string where = ".";
    const FileDescriptor way = wayTo(AT_FDCWD, where, path, make);
    // The walk needs only search permission on the way; read permission is needed here, on the
    // final directory alone.
    FileDescriptor opened(::openat(way.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.valid()) refuse(where, errno);
    return opened;
}

ReachedName PathRule::reach(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "a/b" gives directory "a", "/b" gives "/", and "b" gives ".". A path ending in a slash
    // leaves an empty name, which is refused below.
    const std::string directoryPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    ReachedName entry;
    entry.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (entry.name.empty() || entry.name == "." || entry.name == "..") throw PathRefused(path, "not a file's name");
    std::string where = ".";
    entry.directory = wayTo(AT_FDCWD, where, directoryPath, false);
    entry.path = joined(where, entry.name);
    bool throughLink = false;
    for (;;) {
        struct stat status {};
        if (::fstatat(entry.directory.get(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) refuse(entry.path, errno);
            // Absence is a result here, not an error, since a file about to be written need not
            // exist. throughLink is set only in this case and tells a plainly missing name from a
            // link that leads to nothing.
            entry.exists = false;
            entry.throughLink = throughLink;
            return entry;
        }
        if (!S_ISLNK(status.st_mode)) {
            entry.exists = true;
            entry.status = status;
            return entry;
        }
        // Counting comes before reading, so an entry that keeps switching between link and file
        // runs out of tries.
        countLink(entry.path);
        std::string text;
        if (!linkText(entry.directory.get(), entry.path, entry.name, text)) continue;  // no link any more: look again
        throughLink = true;
        std::string way;
        std::string last;
        splitLinkText(text, way, last);
        // With a way in the text, both the directory and `where` move; without one, the new name
        // is looked up beside the link.
        if (!way.empty()) entry.directory = wayTo(entry.directory.get(), where, way, false);
        entry.name = last;
        entry.path = joined(where, last);
    }
}

// A missing entry is accepted when no link led to it; the caller then creates that name. A link to
// a directory ends as the name "." and is refused as not regular.
ReachedName PathRule::reachToWrite(const std::string& path) {
    ReachedName entry = reach(path);
    if (!entry.exists && entry.throughLink)
        throw PathRefused(entry.path, "where a link leads, nothing is there, and nothing is made through a link");
    if (entry.exists && !S_ISREG(entry.status.st_mode))
        throw PathRefused({}, "not a regular file, and nothing is written over it");
    return entry;
}

FileDescriptor PathRule::openToRead(const std::string& path) {
    const ReachedName entry = reach(path);
    if (!entry.exists) refuse(entry.path, ENOENT);
    // The entry may have changed since reach looked at it: O_NOFOLLOW refuses a link put there,
    // O_NONBLOCK keeps a FIFO from blocking the open, and the fstat below judges the file really
    // opened.
    FileDescriptor file(
        ::openat(entry.directory.get(), entry.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) refuse(entry.path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) refuse(entry.path, errno);
    if (!S_ISREG(status.st_mode)) throw PathRefused(entry.path, "not a regular file");
    return file;
}

FileDescriptor createNewFile(int directory, const std::string& name) {
    FileDescriptor file(
        ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kFileMode));
    // Exactly its mode, whatever the umask took from it.
    if (file.valid() && ::fchmod(file.get(), kFileMode) != 0) {
        // unlinkat may overwrite errno, and the caller needs the reason fchmod failed.
        const int error = errno;
        ::unlinkat(directory, name.c_str(), 0);
        errno = error;
        return FileDescriptor();
    }
    return file;
}

Replacement makeReplacement(int directory, const std::string& name) {
    // Only a taken name is worth another suffix; any other error returns at once with an invalid
    // file and its errno. For "job.pdf" a name looks like ".job.pdf.new-a7Kx2Q".
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        Replacement replacement;
        replacement.name = "." + name + ".new-" + freshSuffix();
        replacement.file = createNewFile(directory, replacement.name);
        if (replacement.file.valid() || errno != EEXIST) return replacement;
    }
    errno = EEXIST;
    return Replacement();
}

bool placeOver(int directory, const Replacement& replacement, const std::string& name) {
    // Both names are in the same directory, so the rename stays on one file system and swaps the
    // entry in one step: a reader opening `name` gets either the old file or the new one. On
    // failure the replacement keeps its hidden name.
    return ::renameat(directory, replacement.name.c_str(), directory, name.c_str()) == 0;
}

}  // namespace zr
