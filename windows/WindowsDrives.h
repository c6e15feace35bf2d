#pragma once
// The drive set on Windows folders, a folder for each drive letter
// (host/DriveDirectories.h). A setting may name a drive of the machine itself ("B:\", or "B:" for the current directory of drive B). A
// folder that is missing, or a drive without a disk, is a drive not ready; Windows
// asks the user nothing about it (no "insert a disk" box) while a file call runs.
//
// A replacement is written to a hidden file beside the file it replaces
// (".ZR.CNF.tmp-<pid>-XXXXXX", never an 8.3 name), flushed, and moved over it in
// one step (MoveFileExW, replacing and writing through), so that a failed save
// leaves the old file as it was. The new file keeps the old one's hidden and system
// attributes; a read-only ZR.CNF is not replaced (write-protected). Replacements
// left by a writer that no longer runs are removed when the next one is made.
#include <optional>
#include <string>

#include "host/DriveDirectories.h"
#include "host/DriveSet.h"
#include "host/Settings.h"

namespace zr {

class WindowsDrives : public DirectoryDrives {
public:
    // Reads ZR_DRIVE_A .. ZR_DRIVE_Z from the environment, once.
    WindowsDrives();
    explicit WindowsDrives(const SettingLookup& lookup);

    std::unique_ptr<RecordReader> openExisting(char drive, const std::string& name) override;
    std::unique_ptr<RecordWriter> createReplacement(char drive, const std::string& name) override;
    // The folder's full path and the name in it.
    std::string hostName(char drive, const std::string& name) const override;

};

// The name of a replacement of `name` written by process `pid`, and the writer of
// a name of that form (0 for any other name).
std::string replacementName(const std::string& name, std::uint32_t pid, const std::string& unique);
std::uint32_t writerOfReplacement(const std::string& name, const std::string& entry);

// What a setting or the environment says, in UTF-8; nothing when it is not set.
std::optional<std::string> environmentSetting(const std::string& name);

}  // namespace zr
