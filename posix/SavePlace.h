#pragma once
// Where the replacement of a file is put, and what it takes over from the old one.
//
// The name in the drive's directory may be a symbolic link, also through further
// links, each followed only when it belongs to this user or to root
// (posix/LinkWalk.h); a link of another owner fails the save as a medium
// that may not be written, and nothing is made or replaced through it. A save
// replaces the file the link leads to, in that file's directory, so the link stays
// a link and its target gets the new record. A link that leads to no file yet makes
// the file where it points. Only a regular file is replaced through a link: a link
// that leads to anything else (a device, a pipe, a directory, a loop of links) is
// itself replaced by the new file in the drive's directory, so nothing is ever
// written into a device or in a device's place.
//
// The old file's owner, group and permission bits pass to its replacement only
// when it is a regular file. When the old file is there but cannot be looked at,
// the save fails rather than give the new file other permissions unseen.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "posix/FileDescriptor.h"
#include "posix/HostCalls.h"

namespace zr {

struct SavePlace {
    FileDescriptor directory;           // where the replacement is written and renamed
    std::string name;                   // the name it takes there
    std::optional<struct stat> oldFile; // the regular file it replaces, if there is one
};

// The place for a file whose entry in the drive's directory (at `drivePath`, for
// messages) is `entry` (as found there, or the name to create). Throws DriveError
// for the Create step.
SavePlace findSavePlace(const HostCalls& calls, int driveDirectory, const std::string& drivePath,
                        const std::string& entry);

}  // namespace zr
