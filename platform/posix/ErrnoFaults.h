#pragma once
// How the host's error numbers become the faults of the drive layer. The same
// error means different things depending on what was being done: no space while
// creating a file is a missing directory entry, while writing it is a full disk.
#include "platform/DriveSet.h"

namespace zr {

enum class DriveStep {
    OpenDrive,  // opening the directory a drive letter stands for
    Read,       // finding, opening and reading an existing file
    Create,     // creating the replacement of a file
    Write,      // writing, flushing and putting the replacement in place
};

DriveFault faultForErrno(int error, DriveStep step);

}  // namespace zr
