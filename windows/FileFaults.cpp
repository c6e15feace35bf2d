#include "windows/FileFaults.h"

#include <windows.h>

namespace zr {

namespace {

struct ErrorFault {
    std::uint32_t error;
    DriveFault read;
    DriveFault create;
    DriveFault write;
};

using F = DriveFault;

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's headers lack.
constexpr std::uint32_t kErrorDiskQuotaExceeded = 1295;

// Reading can only fail as no such file, not ready or a device error; creating
// as refused (no entry), write-protected, not ready or a device error.
constexpr ErrorFault kErrorFaults[] = {
    {ERROR_FILE_NOT_FOUND, F::NoSuchFile, F::NotReady, F::NotReady},
    {ERROR_PATH_NOT_FOUND, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_INVALID_DRIVE, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_NOT_READY, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_BAD_UNIT, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_DEV_NOT_EXIST, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_NO_MEDIA_IN_DRIVE, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_BAD_NETPATH, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_BAD_NET_NAME, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_NETNAME_DELETED, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_DIRECTORY, F::NotReady, F::NotReady, F::NotReady},
    {ERROR_WRITE_PROTECT, F::DeviceError, F::WriteProtected, F::WriteProtected},
    {ERROR_ACCESS_DENIED, F::DeviceError, F::WriteProtected, F::WriteProtected},
    {ERROR_DISK_FULL, F::DeviceError, F::NoFreeEntry, F::DiskFull},
    {ERROR_HANDLE_DISK_FULL, F::DeviceError, F::NoFreeEntry, F::DiskFull},
    {kErrorDiskQuotaExceeded, F::DeviceError, F::NoFreeEntry, F::DiskFull},
    {ERROR_FILE_TOO_LARGE, F::DeviceError, F::DeviceError, F::DiskFull},
    {ERROR_TOO_MANY_OPEN_FILES, F::DeviceError, F::NoFreeEntry, F::DeviceError},
    {ERROR_CANNOT_MAKE, F::DeviceError, F::NoFreeEntry, F::DeviceError},
    {ERROR_FILE_EXISTS, F::DeviceError, F::NoFreeEntry, F::DeviceError},
    {ERROR_ALREADY_EXISTS, F::DeviceError, F::NoFreeEntry, F::DeviceError},
};

}  // namespace

DriveFault faultForError(std::uint32_t error, FileStep step) {
    // A drive whose folder cannot be found, for whatever reason, is not ready.
    if (step == FileStep::OpenDrive) return DriveFault::NotReady;
    for (const auto& entry : kErrorFaults) {
        if (entry.error != error) continue;
        switch (step) {
            case FileStep::Read: return entry.read;
            case FileStep::Create: return entry.create;
            case FileStep::Write: return entry.write;
            case FileStep::OpenDrive: break;
        }
    }
    // Data, seek and sector errors, read and write faults, a general failure, a
    // file in use by another program.
    return DriveFault::DeviceError;
}

void raiseLastError(FileStep step, const std::string& what) {
    const DWORD error = GetLastError();
    throw DriveError(faultForError(error, step), what + ": error " + std::to_string(error));
}

}  // namespace zr
