// Windows' error codes as the faults of the drive layer, for each step of a file's
// life: what no such file, a missing folder, a full disk or a refused write mean
// depends on what was being done; and the reason the messages give beyond it.
#include <gtest/gtest.h>

#include <windows.h>

#include "windows/FileFaults.h"

namespace zr {
namespace {

using F = DriveFault;

struct FaultCase {
    DWORD error;
    F read, create, write;
    const char* reason;
};

constexpr const char* kInUse = "in use by another program";

TEST(FileFaultsTest, EachErrorInEachStepAndItsReason) {
    const FaultCase cases[] = {
        {ERROR_FILE_NOT_FOUND, F::NoSuchFile, F::NotReady, F::NotReady, ""},
        {ERROR_PATH_NOT_FOUND, F::NotReady, F::NotReady, F::NotReady, ""},
        {ERROR_NOT_READY, F::NotReady, F::NotReady, F::NotReady, ""},
        {ERROR_NO_MEDIA_IN_DRIVE, F::NotReady, F::NotReady, F::NotReady, ""},
        {ERROR_BAD_NETPATH, F::NotReady, F::NotReady, F::NotReady, ""},
        {ERROR_WRITE_PROTECT, F::DeviceError, F::WriteProtected, F::WriteProtected, ""},
        {ERROR_ACCESS_DENIED, F::DeviceError, F::WriteProtected, F::WriteProtected, "access denied"},
        // Another program holds the file: whatever was being done, the disk is as
        // good as write-protected while it does, and the messages say why.
        {ERROR_SHARING_VIOLATION, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
        {ERROR_LOCK_VIOLATION, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
        {ERROR_UNABLE_TO_REMOVE_REPLACED, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
        {ERROR_UNABLE_TO_MOVE_REPLACEMENT, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
        {ERROR_DISK_FULL, F::DeviceError, F::NoFreeEntry, F::DiskFull, ""},
        {ERROR_HANDLE_DISK_FULL, F::DeviceError, F::NoFreeEntry, F::DiskFull, ""},
        {1295 /* disk quota exceeded */, F::DeviceError, F::NoFreeEntry, F::DiskFull, "disk quota exceeded"},
        {ERROR_FILE_TOO_LARGE, F::DeviceError, F::DeviceError, F::DiskFull, "file too large"},
        {ERROR_TOO_MANY_OPEN_FILES, F::DeviceError, F::NoFreeEntry, F::DeviceError, ""},
        {ERROR_CANNOT_MAKE, F::DeviceError, F::NoFreeEntry, F::DeviceError, ""},
        {ERROR_FILE_EXISTS, F::DeviceError, F::NoFreeEntry, F::DeviceError, ""},
        {ERROR_CRC, F::DeviceError, F::DeviceError, F::DeviceError, ""},
        {ERROR_SECTOR_NOT_FOUND, F::DeviceError, F::DeviceError, F::DeviceError, ""},
        {ERROR_GEN_FAILURE, F::DeviceError, F::DeviceError, F::DeviceError, ""},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(faultForError(c.error, FileStep::Read), c.read) << c.error;
        EXPECT_EQ(faultForError(c.error, FileStep::Create), c.create) << c.error;
        EXPECT_EQ(faultForError(c.error, FileStep::Write), c.write) << c.error;
        EXPECT_EQ(reasonForError(c.error), c.reason) << c.error;
    }
}

TEST(FileFaultsTest, ADriveWhoseFolderCannotBeFoundIsNotReadyWhatever) {
    for (DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_GEN_FAILURE, ERROR_DISK_FULL})
        EXPECT_EQ(faultForError(error, FileStep::OpenDrive), F::NotReady) << error;
}

TEST(FileFaultsTest, TheLastErrorIsThrownWithItsFaultAndReason) {
    SetLastError(ERROR_SHARING_VIOLATION);
    try {
        raiseLastError(FileStep::Write, "replace ZR.CNF");
        FAIL() << "nothing thrown";
    } catch (const DriveError& error) {
        EXPECT_EQ(error.fault(), F::WriteProtected);
        EXPECT_EQ(error.notice(), kInUse);
        EXPECT_NE(std::string(error.what()).find("replace ZR.CNF"), std::string::npos);
    }
}

}  // namespace
}  // namespace zr
