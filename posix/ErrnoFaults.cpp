#include "posix/ErrnoFaults.h"

#include <cerrno>
#include <string>

#include "text/MessageText.h"

namespace zr {

namespace {

struct ErrnoFault {
    int error;
    DriveFault read;
    DriveFault create;
    DriveFault write;
};

using F = DriveFault;

// Reading can only fail as no such file, not ready or a device error; creating
// as refused (no entry), write-protected, not ready or a device error.
constexpr ErrnoFault kErrnoFaults[] = {
    {ENOENT, F::NoSuchFile, F::NotReady, F::NotReady},
    {ENOTDIR, F::NotReady, F::NotReady, F::NotReady},
    {ENODEV, F::NotReady, F::NotReady, F::NotReady},
    {ENXIO, F::NotReady, F::NotReady, F::NotReady},
#ifdef ENOMEDIUM
    {ENOMEDIUM, F::NotReady, F::NotReady, F::NotReady},
#endif
    {ESTALE, F::NotReady, F::NotReady, F::NotReady},
    {EROFS, F::DeviceError, F::WriteProtected, F::WriteProtected},
    {EACCES, F::DeviceError, F::WriteProtected, F::WriteProtected},
    {EPERM, F::DeviceError, F::WriteProtected, F::WriteProtected},
    {ENOSPC, F::DeviceError, F::NoFreeEntry, F::DiskFull},
    {EDQUOT, F::DeviceError, F::NoFreeEntry, F::DiskFull},
    {EFBIG, F::DeviceError, F::DeviceError, F::DiskFull},
    {EMFILE, F::DeviceError, F::NoFreeEntry, F::DeviceError},
    {ENFILE, F::DeviceError, F::NoFreeEntry, F::DeviceError},
    {EEXIST, F::DeviceError, F::NoFreeEntry, F::DeviceError},
    {EIO, F::DeviceError, F::DeviceError, F::DeviceError},
};

// The errors whose reason the messages add to the code: the codes speak of a
// protected medium and a full disk, which a refusal or a limit is not.
struct ErrnoReason {
    int error;
    const char* reason;
};

constexpr ErrnoReason kErrnoReasons[] = {
    {EACCES, "permission denied"},
    {EPERM, "operation not permitted"},
    {EROFS, "read-only file system"},
    {EDQUOT, "disk quota exceeded"},
    {EFBIG, "file too large"},
};

std::string reasonFor(int error) {
    for (const auto& entry : kErrnoReasons)
        if (entry.error == error) return entry.reason;
    return {};
}

}  // namespace

DriveFault faultForErrno(int error, DriveStep step) {
    // A drive whose directory cannot be opened, for whatever reason, is not ready.
    if (step == DriveStep::OpenDrive) return DriveFault::NotReady;
    for (const auto& entry : kErrnoFaults) {
        if (entry.error != error) continue;
        switch (step) {
            case DriveStep::Read: return entry.read;
            case DriveStep::Create: return entry.create;
            case DriveStep::Write: return entry.write;
            case DriveStep::OpenDrive: break;
        }
    }
    return DriveFault::DeviceError;
}

void raiseErrno(DriveStep step, const std::string& what) {
    const int error = errno;
    throw DriveError(faultForErrno(error, step), what + ": " + std::to_string(error), reasonFor(error));
}

void raiseDirectoryErrno(DriveStep step, const std::string& path) {
    const int error = errno;
    const std::string notice =
        error == ENOENT || error == ENOTDIR ? "no directory " + escapeControls(path) : reasonFor(error);
    throw DriveError(faultForErrno(error, step), "open directory " + path + ": " + std::to_string(error), notice);
}

}  // namespace zr
