/*
 * Resolves paths one component at a time through directory descriptors, following symbolic links
 * itself instead of leaving that to the kernel, so that each link can be judged first. reach looks
 * at an entry and, while it is a link, moves to the directory and name its text gives;
 * openDirectory and wayTo handle the directories on the way, and wayTo calls itself for links
 * among them. Both paths read links through readLink and draw on the one counter linksLeft_.
 * Failures are raised as errors of step_, except a missing entry or a loop at the last name, which
 * reach returns as a kind.
 */
#include "posix/LinkWalk.h"

#include <fcntl.h>
#include <limits.h>

#include <cerrno>
#include <vector>

#include "text/MessageText.h"
#include "posix/PathText.h"
#include "posix/UserName.h"

namespace zr {

namespace {

// As many links in a row as the host itself follows before it calls it a loop.
constexpr int kMostLinks = 40;

// A path for messages: `name` in `directory`, or `name` itself when it is absolute.
}  // namespace

// Root as the running user gets no wider choice: with user 0, a link owned by uid 1000 is refused,
// while user 1000 follows links of uid 1000 and of uid 0.
bool followsLinkOf(uid_t owner, uid_t user) { return owner == user || owner == 0; }

std::string refusedLinkNotice(const std::string& path, const std::string& text, const struct stat& link, uid_t user) {
    const std::string which = "the link " + path + " (to " + shownText(text) + ")";
    if (!followsLinkOf(link.st_uid, user)) {
        const std::string rule = user == 0 ? "only links of root are followed"
                                           : "only links of root and of " + describeUser(user) +
                                                 ", who runs zrconfig, are followed";
        return escapeControls(which + " belongs to " + describeUser(link.st_uid) + " and is not followed: " + rule);
    }
    if (link.st_nlink > 1)
        return escapeControls(which + " has " + std::to_string(link.st_nlink) +
                              " names and is not followed: another user may have given it one of them");
    return {};
}

LinkWalk::LinkWalk(const HostCalls& calls, DriveStep step, uid_t user)
    : calls_(calls), step_(step), user_(user), linksLeft_(kMostLinks) {}

// The counter starts at 40 and is not reset between calls, so one LinkWalk follows 40 links in
// total and the 41st gives false.
bool LinkWalk::countLink() { return linksLeft_-- > 0; }

bool LinkWalk::readLink(int directory, const std::string& path, const std::string& name, std::string& text) {
    // O_PATH with O_NOFOLLOW opens the link itself. Owner, link count and text then come from this
    // one descriptor, so swapping the name in between cannot pair one link's owner with another's
    // text.
    const FileDescriptor link(calls_.make("openat", [&] {
        return ::openat(directory, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }));
    if (!link.valid()) raiseErrno(step_, "open link " + path);
    struct stat status {};
    if (calls_.make("fstat", [&] { return ::fstat(link.get(), &status); }) != 0)
        raiseErrno(step_, "look at link " + path);
    if (!S_ISLNK(status.st_mode)) return false;
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = calls_.make("readlinkat", [&] {
        return ::readlinkat(link.get(), "", buffer.data(), buffer.size());
    });
    if (length < 0) raiseErrno(step_, "read link " + path);
    // readlinkat cuts a long text short without an error, so a full buffer may hold only part of
    // it and is treated as too long.
    if (static_cast<std::size_t>(length) == buffer.size()) {
        errno = ENAMETOOLONG;
        raiseErrno(step_, "read link " + path);
    }
    text.assign(buffer.data(), static_cast<std::size_t>(length));
    if (std::string notice = refusedLinkNotice(path, text, status, user_); !notice.empty())
        throw DriveError(faultForErrno(EACCES, step_), "link not followed: " + path, std::move(notice));
    return true;
}

// On return `where` spells the directory reached, with link texts in place of the links. An empty
// path leads to `from` itself, and an absolute one ignores `from` and restarts at the root.
FileDescriptor LinkWalk::wayTo(int from, std::string& where, const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    if (absolute) where = "/";
    // The directories on the way are opened only to be gone through (O_PATH), so
    // that one that may be searched but not read does not stop the way.
    FileDescriptor current(calls_.make("openat", [&] {
        return ::openat(absolute ? AT_FDCWD : from, absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    }));
    if (!current.valid()) raiseDirectoryErrno(step_, where);
    for (const std::string& part : pathParts(path)) {
        const std::string partPath = joinedPath(where, part);
        FileDescriptor next(calls_.make("openat", [&] {
            return ::openat(current.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }));
        if (next.valid()) {
            current = std::move(next);
            where = partPath;
            continue;
        }
        // With O_DIRECTORY and O_NOFOLLOW a link fails with one of these errors, but so does a
        // plain file; readLink tells them apart.
        if (part != ".." && (errno == ENOTDIR || errno == ELOOP)) {
            std::string text;
            if (readLink(current.get(), partPath, part, text)) {
                if (!countLink()) {
                    errno = ELOOP;
                    raiseDirectoryErrno(step_, partPath);
                }
                // A relative text starts at the directory holding the link, which is still
                // `current`; the remaining parts of the path then continue from where the link
                // led.
                current = wayTo(current.get(), where, text);
                continue;
            }
            // The calls inside readLink may have changed errno, so the reason is set again: the
            // entry is neither a directory nor a link.
            errno = ENOTDIR;
        }
        raiseDirectoryErrno(step_, partPath);
    }
    return current;
}

FileDescriptor LinkWalk::openDirectory(int from, const std::string& fromPath, const std::string& path) {
    std::string where = fromPath;
    const FileDescriptor way = wayTo(from, where, path);
    // The directory itself, to be listed, written and flushed.
    FileDescriptor opened(calls_.make("openat", [&] {
        // An O_PATH descriptor cannot be listed or flushed. Opening "." through it gives a
        // readable one for the same directory without looking up its name again.
        return ::openat(way.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }));
    if (!opened.valid()) raiseDirectoryErrno(step_, where);
    return opened;
}

ReachedEntry LinkWalk::reach(int directory, const std::string& directoryPath, const std::string& name) {
    ReachedEntry entry;
    // The duplicate lets the result own its directory, so the caller's descriptor stays open when
    // a link moves the walk elsewhere.
    entry.directory = FileDescriptor(::fcntl(directory, F_DUPFD_CLOEXEC, 0));
    if (!entry.directory.valid()) raiseErrno(step_, "duplicate directory");
    entry.name = name;
    std::string where = directoryPath;
    entry.path = joinedPath(where, name);
    for (;;) {
        struct stat status {};
        const int looked = calls_.make("fstatat", [&] {
            return ::fstatat(entry.directory.get(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
        });
        if (looked != 0) {
            if (errno != ENOENT) raiseErrno(step_, "look at " + entry.path);
            entry.kind = ReachedEntry::Kind::Missing;
            return entry;
        }
        if (!S_ISLNK(status.st_mode)) {
            entry.kind = ReachedEntry::Kind::Found;
            entry.status = status;
            return entry;
        }
        // Counted before the link is read, so an entry that keeps changing between link and file
        // still uses up the count and cannot hold the loop forever.
        if (!countLink()) {
            entry.kind = ReachedEntry::Kind::Loop;
            return entry;
        }
        std::string text;
        if (!readLink(entry.directory.get(), entry.path, entry.name, text)) continue;  // no link any more: look again

        // The text names the next place, relative to the link's own directory unless
        // it starts with a slash; a text that ends in a directory leads to that directory.
        const std::size_t slash = text.rfind('/');
        std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
        // "../a/b" gives way "../a" and last "b"; "/b" gives way "/" and last "b"; "b" has no way
        // and stays in the link's directory. "a/" and ".." become the way as a whole, with "." as
        // the name.
        std::string way = slash == std::string::npos ? std::string() : text.substr(0, slash == 0 ? 1 : slash);
        if (last.empty() || last == "..") {
            way = text;
            last = ".";
        }
        if (!way.empty()) {
            entry.directory = openDirectory(entry.directory.get(), where, way);
            where = joinedPath(where, way);
        }
        entry.name = last;
        entry.path = joinedPath(where, last);
    }
}

}  // namespace zr
