#pragma once
// How the faults of the drive layer become failure codes.
#include "runtime/FailureCode.h"
#include "platform/DriveSet.h"

namespace zr {

FailureCode failureCodeFor(DriveFault fault);

}  // namespace zr
