// The faults of the drive layer as failure codes, each with its message.
#include <gtest/gtest.h>

#include <string>

#include "core/DriveFaultCodes.h"
#include "core/FailureCode.h"

namespace zr::test {
namespace {

// The numbers and texts are written out here rather than taken from the enumeration, so a changed
// value or message shows up as a failure.
TEST(FileTableFaultCodes, EveryDriveFaultHasItsCodeAndMessage) {
    struct Case {
        DriveFault fault;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {DriveFault::NoSuchFile, 53, "File not found"},
        {DriveFault::NotReady, 71, "Disk not Ready"},
        {DriveFault::WriteProtected, 70, "Disk Write Protect"},
        {DriveFault::NoFreeEntry, 67, "Too many files"},
        {DriveFault::DiskFull, 61, "Disk full"},
        {DriveFault::DeviceError, 72, "Disk Media Error"},
    };
    for (const auto& c : cases) {
        const FailureCode code = failureCodeFor(c.fault);
        EXPECT_EQ(static_cast<int>(code), c.code) << c.message;
        // Stops before the next line, where comparing a null pointer with a std::string would be
        // undefined. That comparison is by text, not by address.
        ASSERT_NE(failureMessage(code), nullptr);
        EXPECT_EQ(failureMessage(code), c.message);
    }
}

}  // namespace
}  // namespace zr::test
