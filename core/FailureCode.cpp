/*
 * Finds the text of a failure code by searching a fixed table; what() and failureText() build
 * their messages on it.
 */
#include "core/FailureCode.h"

#include <iterator>

namespace zr {

namespace {
struct CodeMessage {
    FailureCode code;
    const char* message;
};

constexpr CodeMessage kMessages[] = {
    {FailureCode::IllegalFunctionCall, "Illegal function call"},
    {FailureCode::Overflow, "Overflow"},
    {FailureCode::OutOfMemory, "Out of memory"},
    {FailureCode::FileNotFound, "File not found"},
    {FailureCode::DiskFull, "Disk full"},
    {FailureCode::InputPastEnd, "Input past end"},
    {FailureCode::TooManyFiles, "Too many files"},
    {FailureCode::DiskWriteProtect, "Disk Write Protect"},
    {FailureCode::DiskNotReady, "Disk not Ready"},
    {FailureCode::DiskMediaError, "Disk Media Error"},
};
}  // namespace

const char* failureMessage(FailureCode code) {
    for (const auto& entry : kMessages)
        if (entry.code == code) return entry.message;
    // A code added to the enum without a row above also ends here, so callers must test for null
    // before using the text.
    return nullptr;
}

}  // namespace zr
