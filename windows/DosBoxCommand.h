#pragma once
// The command that runs a DOS program in DOSBox for Windows, built from plain facts
// about the machine; the same start-up commands as on Linux.
//
// DOSBox mounts a folder for each drive letter that stands for one: A to D always
// (the folder ZR_DRIVE_x names, or the current directory), E to Y only when set, Z
// never (it is DOSBox's own drive). A folder that is missing is left unmounted, so
// the DOS program finds that drive not ready. The program's own drive, made current
// before the program runs, is the first letter whose folder is the current
// directory (the same file on the same volume); when none is, the current
// directory is mounted at the first letter from C that stands for no folder.
//
// DOSBox reads each start-up command as a line of its start-up batch file: `%`
// starts a variable (so it is written `%%`), and a path longer than 238 characters
// makes it abort; such a path, and one with characters beyond ASCII (DOSBox reads
// its command line in the ANSI code page), is given by its short (8.3) name, which
// Windows keeps for most folders. DOSBox takes at most 11 -c options and drops the rest without
// a word, and keeps 4096 bytes for all start-up lines: a longer list goes into the
// [autoexec] section of a configuration file in a private folder, and long paths
// give way to their short names until the lines take no more than 2048 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr {

inline constexpr int kDosBoxDriveLetters = 25;  // A to Y
inline constexpr int kDosBoxMaxStartupOptions = 11;
inline constexpr std::size_t kDosBoxMaxMountPath = 238;
inline constexpr std::size_t kDosBoxStartupBudget = 2048;
inline constexpr const char* kDosBoxStartupConfigName = "autoexec.conf";

// A folder as Windows identifies it: the volume's serial number and the file index.
struct FolderIdentity {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FolderIdentity&) const = default;
};

struct FolderFacts {
    bool present = false;    // it exists and is a folder
    std::string fullPath{};  // absolute ("C:\Users\me\data")
    std::string shortPath{}; // its 8.3 form where Windows keeps one, else empty
    FolderIdentity identity{};
};

struct DosBoxMachine {
    // DOSBox's program file, then options of the user's own.
    std::vector<std::string> emulator;
    // Where the utility runs and the DOS program is.
    FolderFacts currentDirectory;
    // The folders ZR_DRIVE_A .. ZR_DRIVE_Y name, as found; nothing where unset.
    std::array<std::optional<FolderFacts>, kDosBoxDriveLetters> settings{};
    // The program file as found ("zr.exe").
    std::string programName;
    // A dosbox.conf in the current directory, which DOSBox reads on its own when it
    // is given no configuration file.
    bool localConfig = false;
    // Where the configuration file goes; empty while none has been made.
    std::string privateDirectory{};
};

struct DosBoxCommand {
    std::vector<std::string> argv;       // DOSBox's words, then the start-up commands or the configuration
    std::string config{};                // when not empty: the file kDosBoxStartupConfigName there
    std::vector<std::string> lines{};    // the start-up commands, in order
    char defaultDrive = 0;               // the program's drive
    bool needsPrivateDirectory = false;  // the command uses the private folder, and none is given
    std::string problem{};               // when not empty: why DOSBox cannot be given this machine
};

DosBoxCommand buildDosBoxCommand(const DosBoxMachine& machine);

// The command line of a program started with these words, as Windows programs
// split it again (each word quoted where it must be, a backslash doubled only
// before a quote).
std::string windowsCommandLine(const std::vector<std::string>& argv);

// The words of ZR_DOS_EMULATOR: the program's path in double quotes, then options
// separated by blanks; without quotes, a value with a path separator or a colon is
// one path (which may hold blanks), and a bare program name may be followed by
// options.
std::vector<std::string> emulatorWords(const std::string& setting);

// The environment for DOSBox: every DOSBOX_... variable (in any case) is left out,
// since DOSBox takes such a variable as a setting.
std::vector<std::string> emulatorEnvironment(const std::vector<std::string>& environment);

}  // namespace zr
