#pragma once
// The directory each drive letter stands for, on every host: the one named by
// ZR_DRIVE_<letter> (ZR_DRIVE_A .. ZR_DRIVE_Z), or the current directory, the
// default drive, for a letter without a setting (or with an empty one). Read once,
// when the drive set is made.
#include <array>
#include <string>

#include "host/DriveSet.h"
#include "host/Settings.h"

namespace zr {

class DriveDirectories {
public:
    explicit DriveDirectories(const SettingLookup& setting) {
        for (std::size_t i = 0; i < directories_.size(); ++i) {
            const std::optional<std::string> value = setting(std::string("ZR_DRIVE_") + static_cast<char>('A' + i));
            directories_[i] = value && !value->empty() ? *value : std::string(".");
        }
    }

    // The directory of a letter in either case ("." for the current directory),
    // as set; a character that is no drive letter is a drive not ready.
    const std::string& of(char drive) const {
        const char letter = drive >= 'a' && drive <= 'z' ? static_cast<char>(drive - 'a' + 'A') : drive;
        if (letter < 'A' || letter > 'Z') throw DriveError(DriveFault::NotReady, "no such drive letter");
        return directories_[static_cast<std::size_t>(letter - 'A')];
    }

private:
    std::array<std::string, 26> directories_;
};

// A drive set whose letters stand for directories so; the host's set adds how a
// file is read and replaced there.
class DirectoryDrives : public DriveSet {
public:
    explicit DirectoryDrives(const SettingLookup& setting) : directories_(setting) {}

    // The directory the letter stands for ("." for the current directory), as set.
    const std::string& directoryOf(char drive) const { return directories_.of(drive); }

private:
    DriveDirectories directories_;
};

}  // namespace zr
