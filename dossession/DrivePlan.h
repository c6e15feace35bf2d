#pragma once
// Which host directory each drive letter of a DOS session stands for, from plain
// facts about the host; the same plan on POSIX and on Windows.
//
// A to D always stand for a directory (the one ZR_DRIVE_x names, or the current
// directory), E to Y only when set, Z never (it is the emulator's own drive). A
// directory that is missing is left unmounted, so the DOS program finds that
// drive not ready, and its letter is not free. The program's own drive, made
// current before the program runs, is the first letter whose directory is the
// current directory (the same file on the same device); when none is, the current
// directory is mounted at the first free letter from C. The print spool of the
// run, where there is one, gets the last letter still free after that, from Y
// down, never A to D, so that it stays clear of the letters users map first.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zr {

// Drive letters A to Y; Z is the emulator's own drive.
inline constexpr int kDosDriveLetters = 25;

// A directory as the host identifies it: device and inode on POSIX, the volume's
// serial number and the file index on Windows.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A directory a drive letter stands for, as the host found it.
struct DriveDirectory {
    bool present = false;    // it exists and is a directory
    std::string path{};      // absolute, as the host spells it
    std::string shortPath{}; // its 8.3 form where the host keeps one (Windows), else empty
    FileIdentity identity{};
};

// What a drive letter is in the session.
struct DriveMount {
    bool standsForDirectory = false;  // else the letter is free
    DriveDirectory directory{};       // mounted when present
    bool isSpool = false;             // the run's print spool
};

struct DrivePlan {
    std::array<DriveMount, kDosDriveLetters> mounts{};
    char programDrive = 0;  // 0: no letter was left for the current directory
    char spoolDrive = 0;    // 0: no spool was asked for, or no letter was left for it
};

// `settings` holds the directories ZR_DRIVE_A .. ZR_DRIVE_Y name (nothing where
// unset or empty); `spool` the spool's directory when the run has one.
DrivePlan planDrives(const DriveDirectory& current,
                     const std::array<std::optional<DriveDirectory>, kDosDriveLetters>& settings,
                     const std::optional<DriveDirectory>& spool);

inline constexpr char driveLetter(int index) { return static_cast<char>('A' + index); }

}  // namespace zr
