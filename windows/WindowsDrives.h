#pragma once
// The drive set on Windows folders, a folder for each drive letter
// (host/DriveDirectories.h). A setting may name a drive of the machine itself ("B:\", or "B:" for the current directory of drive B). A
// folder that is missing, or a drive without a disk, is a drive not ready; Windows
// asks the user nothing about it (no "insert a disk" box) while a file call runs.
//
// A replacement is written to a hidden file beside the file it replaces
// (".ZR.CNF.tmp-<pid>-XXXXXX", never an 8.3 name), flushed, and put in its place
// in one step, so that a failed save leaves the old file as it was: ReplaceFileW
// where there is an old file (which keeps its access control list, creation time
// and short name, with the old file under a second such name until the step is
// done), MoveFileExW where there is none. The new file keeps the old one's hidden
// and system attributes and is marked for backup (archive); a read-only ZR.CNF is
// not replaced (write-protected). Replacements left by a writer that no longer
// runs are removed when the next one is made. Every path is given to Windows in
// the form it takes at any length (LongPaths.h). A failure names the host's
// reason where the fault alone would mislead (FileFaults.h): the missing drive or
// folder, access denied, a read-only file, a file in use by another program.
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
    // The folder's full path and the name in it, as the folder spells it where the
    // file is there (zr.cnf).
    std::string hostName(char drive, const std::string& name) const override;

};

// The name of a replacement of `name` written by process `pid`, and the writer of
// a name of that form (0 for any other name).
std::string replacementName(const std::string& name, std::uint32_t pid, const std::string& unique);
std::uint32_t writerOfReplacement(const std::string& name, const std::string& entry);

// What a setting or the environment says, in UTF-8; nothing when it is not set.
std::optional<std::string> environmentSetting(const std::string& name);

}  // namespace zr
