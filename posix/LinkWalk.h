#pragma once
// The way to a file through symbolic links, as the drive set goes it. A link is
// followed only when it belongs to the user the program runs as (its effective
// user) or to root: a link another user placed, in a directory they can write
// (their own, or a shared one such as /tmp), never leads a run to read, replace or
// create a file of the link's choosing. Nor is a link with more than one name
// followed: where the host lets users make hard links to what is not theirs
// (fs.protected_hardlinks off), another user could have given one of root's own
// links, such as those of /etc/alternatives, a name in their directory. A link not
// followed is a file that cannot be opened for reading and one that may not be
// written for saving.
//
// Each link is judged on the link itself at the moment it is used: it is opened
// without being followed, its owner is read from what was opened and its text from
// the same object; every directory on the way is opened without following a link
// and used through its descriptor from then on. A link put in place of a file or a
// directory between two looks is therefore seen for what it is, and nothing is ever
// found again by a name that was checked before.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

#include "posix/ErrnoFaults.h"
#include "posix/FileDescriptor.h"
#include "posix/HostCalls.h"

namespace zr {

// Whether a process of the effective user `user` follows a link of `owner`.
bool followsLinkOf(uid_t owner, uid_t user);

// What the user is told of a link that was not followed: where it is, where it
// leads, and why it is not followed, its owner or its names (its control bytes
// escaped). Empty when the link is followed.
std::string refusedLinkNotice(const std::string& path, const std::string& text, const struct stat& link, uid_t user);

// Where an entry led.
struct ReachedEntry {
    enum class Kind {
        Found,    // an entry that is no link: `status` tells what it is
        Missing,  // nothing of that name, in the directory the links led to
        Loop,     // more links in a row than the host follows
    };
    Kind kind = Kind::Missing;
    FileDescriptor directory;  // the directory that holds it
    std::string name;          // its name there ("." where a link's text named a directory)
    std::string path;          // the way there as the links spell it, for messages
    struct stat status {};     // Found: the entry itself
};

class LinkWalk {
public:
    // `step` says what a failure on the way is (ErrnoFaults.h); `user` whose links,
    // besides root's, are followed.
    LinkWalk(const HostCalls& calls, DriveStep step, uid_t user = ::geteuid());

    // The directory at `path`, relative to the open directory `from` (whose path is
    // `fromPath`, for messages) unless it starts with a slash. Throws DriveError of
    // the step, also when a link on the way is not followed.
    FileDescriptor openDirectory(int from, const std::string& fromPath, const std::string& path);

    // What the entry `name` of the open directory leads to, the links followed.
    // Throws DriveError of the step, also when a link on the way is not followed.
    ReachedEntry reach(int directory, const std::string& directoryPath, const std::string& name);

private:
    // The text of the link `name` in `directory`, once its owner passed; false when
    // the entry is no link (any more).
    bool readLink(int directory, const std::string& path, const std::string& name, std::string& text);
    // The way to the directory at `path` from `from`, opened only to be gone
    // through; `where` (the path of `from`) becomes the path of the directory.
    FileDescriptor wayTo(int from, std::string& where, const std::string& path);
    bool countLink();

    HostCalls calls_;
    DriveStep step_;
    uid_t user_;
    int linksLeft_;
};

}  // namespace zr
