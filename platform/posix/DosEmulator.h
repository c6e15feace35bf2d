#pragma once
// The command that starts a DOS program through the DOS emulator (DOSBox) in this
// program's place, built from plain facts about the host.
//
// The emulator mounts a host directory for each drive letter that stands for one:
// A to D always (the directory ZR_DRIVE_x names, or the current directory), E to Y
// only when set, Z never (it is the emulator's own drive). A directory that is
// missing is left unmounted, so the DOS program finds that drive not ready. The
// program's own drive, made current before the program runs, is the first letter
// whose directory is the current directory (same device and inode); when none is,
// the current directory is mounted at the first letter from C that stands for no
// directory.
//
// The emulator reads each start-up command as a line of its start-up batch file:
// `%` starts a variable (so it is written `%%`), a `"` ends the quoted path and
// lets the rest of the path count as more of the command, control bytes are
// dropped or split the line, and a path longer than 238 bytes makes the emulator
// abort. A directory whose path cannot be written safely is therefore mounted
// through a symbolic link in a private directory instead, as is the longest path
// whenever the commands would take more than their share of the 4096 bytes the
// emulator keeps for all start-up lines. The emulator also takes at most 11 -c
// options and drops the rest without a word; a longer list goes into the
// [autoexec] section of a configuration file in the private directory.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zr {

// Drive letters A to Y; Z is the emulator's own drive.
inline constexpr int kDosDriveLetters = 25;
// The -c options the emulator takes at most.
inline constexpr int kMaxStartupOptions = 11;
// The longest directory path a mount command may carry.
inline constexpr std::size_t kMaxMountPath = 238;
// The bytes the start-up commands may take of the emulator's 4096 (each line
// counts two more for its line end); the rest is left to the user's own
// [autoexec] lines.
inline constexpr std::size_t kStartupBudget = 2048;
// The configuration file written into the private directory for a long list.
inline constexpr const char* kStartupConfigName = "autoexec.conf";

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
    // Where the links and the configuration file go (a path that passes safely);
    // empty while none has been made.
    std::string privateDirectory{};
};

// A symbolic link to make in the private directory.
struct DosLink {
    std::string name;    // the drive letter
    std::string target;  // the absolute directory
    bool operator==(const DosLink&) const = default;
};

struct DosCommand {
    std::vector<std::string> argv;       // the emulator's words, then the start-up commands or the configuration
    std::vector<DosLink> links{};        // to make in the private directory
    std::string config{};                // when not empty: the file kStartupConfigName there
    std::vector<std::string> lines{};    // the start-up commands, in order
    char defaultDrive = 0;               // the program's drive; 0 when no letter is left for it
    bool needsPrivateDirectory = false;  // the command uses the private directory, and none is given
};

DosCommand buildDosCommand(const DosMachine& machine);

// A path made absolute against the directory, without empty and "." parts and
// without a trailing slash ("/" stays itself).
std::string absolutePath(const std::string& path, const std::string& currentDirectory);

// Whether a directory path can go on a start-up command as it is: no `"`, no
// control byte, at most kMaxMountPath bytes.
bool passesSafely(const std::string& path);

// A command text split on blanks and tabs (no quoting: no shell is involved).
std::vector<std::string> splitWords(const std::string& text);

// The environment for the emulator: every DOSBOX_... variable (in any case) is
// left out, since the emulator takes such a variable as a setting or as one more
// start-up command.
std::vector<std::string> emulatorEnvironment(const std::vector<std::string>& environment);

}  // namespace zr
