#pragma once
// How Windows' error codes become the faults of the drive layer. The same error
// means different things depending on what was being done: no space while creating
// a file is a missing directory entry, while writing it is a full disk.
#include <cstdint>
#include <string>

#include "host/DriveSet.h"

namespace zr {

enum class FileStep {
    OpenDrive,  // finding the folder a drive letter stands for
    Read,       // finding, opening and reading an existing file
    Create,     // creating the replacement of a file
    Write,      // writing, flushing and putting the replacement in place
};

DriveFault faultForError(std::uint32_t error, FileStep step);

// Throws the DriveError for the calling thread's last error in that step; `what`
// says what was being done.
[[noreturn]] void raiseLastError(FileStep step, const std::string& what);

}  // namespace zr
