#pragma once
// How the faults of the drive layer become failure codes.
#include "core/FailureCode.h"
#include "host/DriveSet.h"

namespace zr {

FailureCode failureCodeFor(DriveFault fault);

}  // namespace zr
