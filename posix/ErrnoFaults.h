#pragma once
// How the host's error numbers become the faults of the drive layer. The same
// error means different things depending on what was being done: no space while
// creating a file is a missing directory entry, while writing it is a full disk.
#include <string>

#include "host/DriveSet.h"

namespace zr {

enum class DriveStep {
    OpenDrive,  // opening the directory a drive letter stands for
    Read,       // finding, opening and reading an existing file
    Create,     // finding where the replacement of a file goes, and creating it
    Write,      // writing, flushing and putting the replacement in place
};

DriveFault faultForErrno(int error, DriveStep step);

// Throws the DriveError for the current errno in that step; `what` says what was
// being done. Where the fault's code alone would mislead, the error's own reason
// goes with it for the messages ("permission denied": refused, not a protected
// medium).
[[noreturn]] void raiseErrno(DriveStep step, const std::string& what);

// The same for a directory that could not be opened: one that is not there (or
// is no directory) is named in the messages ("no directory /home/u/finance").
[[noreturn]] void raiseDirectoryErrno(DriveStep step, const std::string& path);

}  // namespace zr
