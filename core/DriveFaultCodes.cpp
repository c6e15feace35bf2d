/*
 * Turns a drive fault into a numbered failure code by searching a small table for its row.
 */
#include "core/DriveFaultCodes.h"

namespace zr {

namespace {
struct FaultCode {
    DriveFault fault;
    FailureCode code;
};

constexpr FaultCode kFaultCodes[] = {
    {DriveFault::NoSuchFile, FailureCode::FileNotFound},
    {DriveFault::NotReady, FailureCode::DiskNotReady},
    {DriveFault::WriteProtected, FailureCode::DiskWriteProtect},
    {DriveFault::NoFreeEntry, FailureCode::TooManyFiles},
    {DriveFault::DiskFull, FailureCode::DiskFull},
    {DriveFault::DeviceError, FailureCode::DiskMediaError},
};
}  // namespace

FailureCode failureCodeFor(DriveFault fault) {
    for (const auto& entry : kFaultCodes)
        if (entry.fault == fault) return entry.code;
    // A fault without a row counts as a media error, so a new one needs its own row to be told
    // apart.
    return FailureCode::DiskMediaError;
}

}  // namespace zr
