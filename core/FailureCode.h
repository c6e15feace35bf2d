#pragma once
// The failure codes a run can meet, each with the message that names it.

namespace zr {

enum class FailureCode : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    FileNotFound = 53,
    DiskFull = 61,
    InputPastEnd = 62,
    TooManyFiles = 67,
    DiskWriteProtect = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
};

// The message of a code ("Disk full"), or nullptr for a number that is no code.
const char* failureMessage(FailureCode code);

}  // namespace zr
