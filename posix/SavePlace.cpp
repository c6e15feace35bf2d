#include "posix/SavePlace.h"

#include <fcntl.h>

#include "posix/ErrnoFaults.h"
#include "posix/LinkWalk.h"

namespace zr {

namespace {

// The place in the drive's directory itself, with no old file to take after.
SavePlace inDriveDirectory(int driveDirectory, const std::string& entry) {
    FileDescriptor copy(::fcntl(driveDirectory, F_DUPFD_CLOEXEC, 0));
    if (!copy.valid()) raiseErrno(DriveStep::Create, "duplicate directory");
    return {std::move(copy), entry, std::nullopt};
}

}  // namespace

SavePlace findSavePlace(const HostCalls& calls, int driveDirectory, const std::string& drivePath,
                        const std::string& entry) {
    LinkWalk walk(calls, DriveStep::Create);
    ReachedEntry reached = walk.reach(driveDirectory, drivePath, entry);
    switch (reached.kind) {
        case ReachedEntry::Kind::Missing:
            // Nothing there yet: the file is made there.
            return {std::move(reached.directory), reached.name, std::nullopt};
        case ReachedEntry::Kind::Found:
            if (S_ISREG(reached.status.st_mode)) return {std::move(reached.directory), reached.name, reached.status};
            break;
        case ReachedEntry::Kind::Loop:
            break;
    }
    return inDriveDirectory(driveDirectory, entry);
}

}  // namespace zr
