#pragma once
// How Windows' error codes become the faults of the drive layer, with the reason
// the messages give where the fault's code alone would mislead. The same error
// means different things depending on what was being done: no space while
// creating a file is a missing directory entry, while writing it is a full disk.
// A file that another program holds open (an editor, a backup program, a virus
// scanner: a sharing or lock violation, or a replacement that could not take its
// place) is a write-protected disk in use by another program, whatever the step.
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

// What the messages say of the error beyond its fault ("in use by another
// program", "access denied"); empty where the fault says it all.
std::string reasonForError(std::uint32_t error);

// Throws the DriveError for the calling thread's last error in that step; `what`
// says what was being done.
[[noreturn]] void raiseLastError(FileStep step, const std::string& what);

}  // namespace zr
