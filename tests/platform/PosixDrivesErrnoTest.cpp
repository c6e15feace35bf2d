// The host's error numbers as the failure codes the store raises, by what was
// being done when they came.
#include <gtest/gtest.h>

#include <cerrno>

#include "runtime/DriveFaultCodes.h"
#include "platform/posix/ErrnoFaults.h"

namespace zr::test {
namespace {

// Goes through both mappings, from errno and step to a DriveFault and from that to its code, so a
// change in either can fail these tests. The cast lets the result be compared with plain numbers.
int codeFor(int error, DriveStep step) { return static_cast<int>(failureCodeFor(faultForErrno(error, step))); }

TEST(PosixDrivesErrno, ErrorNumbersGiveTheirCodes) {
    // One expected code for each step. Opening the drive has no column, because it gives 71 for
    // every row.
    struct Case {
        int error;
        const char* name;
        int reading;
        int creating;
        int writing;
    };
    // The same error can mean different things by step: ENOSPC is 72 when reading, 67 when
    // creating and 61 when writing. ENOENT gives 53 only when reading. ENOMEDIUM is not defined on
    // every system, hence the guard.
    const Case cases[] = {
        {ENOENT, "ENOENT", 53, 71, 71},
        {ENOTDIR, "ENOTDIR", 71, 71, 71},
        {ENODEV, "ENODEV", 71, 71, 71},
        {ENXIO, "ENXIO", 71, 71, 71},
#ifdef ENOMEDIUM
        {ENOMEDIUM, "ENOMEDIUM", 71, 71, 71},
#endif
        {ESTALE, "ESTALE", 71, 71, 71},
        {EROFS, "EROFS", 72, 70, 70},
        {EACCES, "EACCES", 72, 70, 70},
        {EPERM, "EPERM", 72, 70, 70},
        {ENOSPC, "ENOSPC", 72, 67, 61},
        {EDQUOT, "EDQUOT", 72, 67, 61},
        {EFBIG, "EFBIG", 72, 72, 61},
        {EMFILE, "EMFILE", 72, 67, 72},
        {ENFILE, "ENFILE", 72, 67, 72},
        {EEXIST, "EEXIST", 72, 67, 72},
        {EIO, "EIO", 72, 72, 72},
        {EISDIR, "EISDIR", 72, 72, 72},
        {EINVAL, "EINVAL", 72, 72, 72},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeFor(c.error, DriveStep::Read), c.reading) << c.name << " reading";
        EXPECT_EQ(codeFor(c.error, DriveStep::Create), c.creating) << c.name << " creating";
        EXPECT_EQ(codeFor(c.error, DriveStep::Write), c.writing) << c.name << " writing";
        EXPECT_EQ(codeFor(c.error, DriveStep::OpenDrive), 71) << c.name << " opening the drive";
    }
}

// Each operation fails only with the codes it is known for.
TEST(PosixDrivesErrno, ReadingAndCreatingStayWithinTheirCodes) {
    // Runs past the table to numbers without a row or a name, so whatever the mapping falls back
    // on is checked too. Zero is left out, as it means no error.
    for (int error = 1; error < 200; ++error) {
        const int reading = codeFor(error, DriveStep::Read);
        // 53 belongs to reading alone, 67 to creating and 61 to writing; 70 must not come from
        // reading.
        EXPECT_TRUE(reading == 53 || reading == 71 || reading == 72) << "errno " << error;
        const int creating = codeFor(error, DriveStep::Create);
        EXPECT_TRUE(creating == 67 || creating == 70 || creating == 71 || creating == 72) << "errno " << error;
        const int writing = codeFor(error, DriveStep::Write);
        EXPECT_TRUE(writing == 61 || writing == 70 || writing == 71 || writing == 72) << "errno " << error;
    }
}

}  // namespace
}  // namespace zr::test
