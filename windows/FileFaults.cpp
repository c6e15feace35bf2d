/*
 * Translates Windows error codes into the drive faults the rest of the program works with. One
 * table holds a row for each error it knows, with a fault for reading, creating and writing;
 * faultForError picks the column by the step that failed, and reasonForError takes the row's extra
 * wording. raiseLastError joins both into a DriveError and throws it. It has to be called directly
 * after the failed Windows call, before another call can change the last error.
 */
#include "windows/FileFaults.h"

#include <windows.h>

namespace zr {

namespace {

// The same error can mean different faults: ERROR_DISK_FULL is NoFreeEntry while creating and
// DiskFull while writing. OpenDrive has no column because faultForError answers it before looking
// at the table.
struct ErrorFault {
    std::uint32_t error;
    DriveFault read;
    DriveFault create;
    DriveFault write;
    const char* reason;  // nullptr: the fault says it all
};

using F = DriveFault;

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's headers lack.
constexpr std::uint32_t kErrorDiskQuotaExceeded = 1295;

// These rows give the fault WriteProtected, which alone would not tell that another program holds
// the file.
constexpr const char* kInUse = "in use by another program";

// Reading can only fail as no such file, not ready, a device error or a file in
// use; creating as refused (no entry), write-protected, not ready or a device
// error.
constexpr ErrorFault kErrorFaults[] = {
    {ERROR_FILE_NOT_FOUND, F::NoSuchFile, F::NotReady, F::NotReady, nullptr},
    {ERROR_PATH_NOT_FOUND, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_INVALID_DRIVE, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_NOT_READY, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_BAD_UNIT, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_DEV_NOT_EXIST, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_NO_MEDIA_IN_DRIVE, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_BAD_NETPATH, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_BAD_NET_NAME, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_NETNAME_DELETED, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_DIRECTORY, F::NotReady, F::NotReady, F::NotReady, nullptr},
    {ERROR_WRITE_PROTECT, F::DeviceError, F::WriteProtected, F::WriteProtected, nullptr},
    {ERROR_ACCESS_DENIED, F::DeviceError, F::WriteProtected, F::WriteProtected, "access denied"},
    {ERROR_SHARING_VIOLATION, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
    {ERROR_LOCK_VIOLATION, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
    {ERROR_UNABLE_TO_REMOVE_REPLACED, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, F::WriteProtected, F::WriteProtected, F::WriteProtected, kInUse},
    {ERROR_DISK_FULL, F::DeviceError, F::NoFreeEntry, F::DiskFull, nullptr},
    {ERROR_HANDLE_DISK_FULL, F::DeviceError, F::NoFreeEntry, F::DiskFull, nullptr},
    {kErrorDiskQuotaExceeded, F::DeviceError, F::NoFreeEntry, F::DiskFull, "disk quota exceeded"},
    {ERROR_FILE_TOO_LARGE, F::DeviceError, F::DeviceError, F::DiskFull, "file too large"},
    {ERROR_TOO_MANY_OPEN_FILES, F::DeviceError, F::NoFreeEntry, F::DeviceError, nullptr},
    {ERROR_CANNOT_MAKE, F::DeviceError, F::NoFreeEntry, F::DeviceError, nullptr},
    {ERROR_FILE_EXISTS, F::DeviceError, F::NoFreeEntry, F::DeviceError, nullptr},
    {ERROR_ALREADY_EXISTS, F::DeviceError, F::NoFreeEntry, F::DeviceError, nullptr},
};

// The first matching row wins, so a second row for the same error would have no effect. The
// pointer leads into the constant table and stays valid; nullptr means the error is not listed.
const ErrorFault* rowOf(std::uint32_t error) {
    for (const auto& entry : kErrorFaults)
        if (entry.error == error) return &entry;
    return nullptr;
}

}  // namespace

DriveFault faultForError(std::uint32_t error, FileStep step) {
    // A drive whose folder cannot be found, for whatever reason, is not ready.
    if (step == FileStep::OpenDrive) return DriveFault::NotReady;
    if (const ErrorFault* entry = rowOf(error)) {
        switch (step) {
            case FileStep::Read: return entry->read;
            case FileStep::Create: return entry->create;
            case FileStep::Write: return entry->write;
            // Already answered above; the case is here so that the switch names each step.
            case FileStep::OpenDrive: break;
        }
    }
    // Data, seek and sector errors, read and write faults, a general failure.
    return DriveFault::DeviceError;
}

// An error that is not listed and a row without a reason both give an empty string; the test also
// keeps a null pointer from reaching std::string.
std::string reasonForError(std::uint32_t error) {
    const ErrorFault* entry = rowOf(error);
    return entry && entry->reason ? entry->reason : "";
}

void raiseLastError(FileStep step, const std::string& what) {
    // Read first, since building the strings below may call into Windows and change the value.
    const DWORD error = GetLastError();
    // Error 5, access denied, during Write gives WriteProtected, a text ending in ": error 5" and
    // the reason "access denied".
    throw DriveError(faultForError(error, step), what + ": error " + std::to_string(error), reasonForError(error));
}

}  // namespace zr
