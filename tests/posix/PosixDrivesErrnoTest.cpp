// The host's error numbers as the failure codes the store raises, by what was
// being done when they came.
#include <gtest/gtest.h>

#include <cerrno>

#include "core/DriveFaultCodes.h"
#include "posix/ErrnoFaults.h"

namespace zr::test {
namespace {

int codeFor(int error, DriveStep step) { return static_cast<int>(failureCodeFor(faultForErrno(error, step))); }

// Each operation fails only with the codes it is known for, and a drive whose
// directory cannot be opened is not ready, whatever the reason.
TEST(PosixDrivesErrno, EveryOperationStaysWithinItsCodes) {
    for (int error = 1; error < 200; ++error) {
        const int reading = codeFor(error, DriveStep::Read);
        EXPECT_TRUE(reading == 53 || reading == 71 || reading == 72) << "errno " << error;
        const int creating = codeFor(error, DriveStep::Create);
        EXPECT_TRUE(creating == 67 || creating == 70 || creating == 71 || creating == 72) << "errno " << error;
        const int writing = codeFor(error, DriveStep::Write);
        EXPECT_TRUE(writing == 61 || writing == 70 || writing == 71 || writing == 72) << "errno " << error;
        EXPECT_EQ(codeFor(error, DriveStep::OpenDrive), 71) << "errno " << error;
    }
}

}  // namespace
}  // namespace zr::test
