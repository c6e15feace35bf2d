#pragma once
// The command that starts a DOS program through the DOS emulator (DOSBox) as a
// child of this program, built from plain facts about the host.
//
// The emulator mounts a host directory for each drive letter that stands for one:
// A to D always (the directory ZR_DRIVE_x names, or the current directory), E to Y
// only when set, Z never (it is the emulator's own drive). A directory that is
// missing is left unmounted, so the DOS program finds that drive not ready. The
// program's own drive, made current before the program runs, is the first letter
// whose directory is the current directory (same device and inode); when none is,
// the current directory is mounted at the first letter from C that stands for no
// directory. The print spool of the run gets the last letter that is still free
// after that (from Y down, so that it stays clear of the letters users map first);
// the resident printer program, copied into the spool, is loaded from there right
// before the program, in the same shell (dossession/SpoolContract.h).
//
// Every start-up command goes into the [autoexec] section of a configuration file
// in the private directory of the run, given to the emulator after the
// configuration it would read on its own. The emulator runs that section before
// any -c option, and when the section begins with "@echo off" it puts that line
// before its own first lines (SET BLASTER), so nothing it runs is shown; "cls"
// then clears its banner before the resident program and the DOS program start.
// The user's own -c options (in ZR_DOS_EMULATOR) are taken into the section after
// "@echo off", in their order: left as options they would run after its "exit".
//
// The emulator reads each start-up command as a line of its start-up batch file:
// `%` starts a variable (so it is written `%%`), a `"` ends the quoted path and
// lets the rest of the path count as more of the command, control bytes are
// dropped or split the line, and a path longer than 238 bytes makes the emulator
// abort. A directory whose path cannot be written safely is therefore mounted
// through a symbolic link in the private directory instead, as is the longest path
// whenever the commands would take more than their share of the 4096 bytes the
// emulator keeps for all start-up lines.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zr {

// Drive letters A to Y; Z is the emulator's own drive.
inline constexpr int kDosDriveLetters = 25;
// The longest directory path a mount command may carry.
inline constexpr std::size_t kMaxMountPath = 238;
// The bytes the start-up commands may take of the emulator's 4096 (each line
// counts two more for its line end); the rest is left to the user's own
// [autoexec] lines.
inline constexpr std::size_t kStartupBudget = 2048;
// The configuration file of the start-up commands, in the private directory.
inline constexpr const char* kStartupConfigName = "autoexec.conf";
// The directory of the print spool, in the private directory.
inline constexpr const char* kSpoolDirectoryName = "spool";

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What the host says of a directory path.
struct DirectoryFacts {
    bool present = false;  // it exists and is a directory
    FileIdentity identity{};
};

struct DosMachine {
    // The emulator's command words: the program, then options of the user's own.
    std::vector<std::string> emulator;
    // Where the utility runs and the DOS program is (absolute), and its identity.
    std::string currentDirectory;
    FileIdentity currentIdentity{};
    // ZR_DRIVE_A .. ZR_DRIVE_Y; nothing where unset or empty.
    std::array<std::optional<std::string>, kDosDriveLetters> settings{};
    // The facts of each path named by a setting, keyed by the path as set; a path
    // not listed counts as missing.
    std::map<std::string, DirectoryFacts> directories{};
    // The program file as found ("zr.exe").
    std::string programName;
    // A dosbox.conf in the current directory, which the emulator reads on its own
    // when it is given no configuration file.
    bool localConfig = false;
    // Where the links, the configuration file and the spool go (a path that
    // passes safely).
    std::string privateDirectory{};
};

// A symbolic link to make in the private directory.
struct DosLink {
    std::string name;    // the drive letter
    std::string target;  // the absolute directory
    bool operator==(const DosLink&) const = default;
};

struct DosCommand {
    std::vector<std::string> argv;     // the emulator's words (less their -c options), then the configurations
    std::vector<DosLink> links{};      // to make in the private directory
    std::string config{};              // the file kStartupConfigName there
    std::vector<std::string> lines{};  // the start-up commands, in order
    char defaultDrive = 0;             // the program's drive; 0 when no letter is left for it
    char spoolDrive = 0;               // the spool's drive; 0 when no letter is left for it
};

DosCommand buildDosCommand(const DosMachine& machine);

// The spool directory of a private directory.
std::string spoolDirectoryOf(const std::string& privateDirectory);

// A path made absolute against the directory, without empty and "." parts and
// without a trailing slash ("/" stays itself).
std::string absolutePath(const std::string& path, const std::string& currentDirectory);

// Whether a directory path can go on a start-up command as it is: no `"`, no
// control byte, at most kMaxMountPath bytes.
bool passesSafely(const std::string& path);

// The environment for the emulator: every DOSBOX_... variable (in any case) is
// left out, since the emulator takes such a variable as a setting or as one more
// start-up command.
std::vector<std::string> emulatorEnvironment(const std::vector<std::string>& environment);

}  // namespace zr
