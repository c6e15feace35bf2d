#pragma once
// The drive set on the host's directories, a directory for each drive letter
// (host/DriveDirectories.h). A mapped directory that is missing or cannot be
// opened is a drive not ready.
// Symbolic links, on the way to the directory and to the file alike, are followed
// only when they belong to this user or to root (posix/LinkWalk.h).
//
// Names are found without regard to case, since files copied from DOS media
// often carry lower-case names; a new file gets the upper-case name. Only a
// regular file can be read: a pipe, a device or a directory of that name is a file
// that cannot be read, and opening it never waits.
//
// A replacement is written to a hidden temporary file (".ZR.CNF.tmp-XXXXXX",
// never an 8.3 name) beside the file it replaces and renamed over it on commit, so
// that a failed save leaves the old file as it was; through a symbolic link, the
// file the link leads to is replaced (posix/SavePlace.h). The writer holds
// a lock on its replacement; replacements whose lock nobody holds, left by a writer
// that ended before it was done, are removed when the next one is made
// (posix/Leftovers.h).
// Every file call that a signal interrupts is made again.
#include <optional>
#include <string>

#include "host/DriveDirectories.h"
#include "host/DriveSet.h"
#include "host/Settings.h"
#include "posix/HostCalls.h"

namespace zr {

class PosixDrives : public DirectoryDrives {
public:
    // Reads ZR_DRIVE_A .. ZR_DRIVE_Z from the environment, once.
    PosixDrives();
    explicit PosixDrives(const SettingLookup& lookup, HostCalls calls = HostCalls());

    std::unique_ptr<RecordReader> openExisting(char drive, const std::string& name) override;
    std::unique_ptr<RecordWriter> createReplacement(char drive, const std::string& name) override;
    // The directory made absolute, and the name as the directory spells it (the
    // upper-case name when there is no such file).
    std::string hostName(char drive, const std::string& name) const override;

private:
    HostCalls calls_;
};

}  // namespace zr
