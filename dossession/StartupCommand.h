#pragma once
// The command that starts a DOS program in DOSBox, built from plain facts about
// the host: the drive plan (dossession/DrivePlan.h), then every start-up line in
// the [autoexec] section of a configuration file in the run's private directory,
// given to DOSBox after the configuration it would read on its own. The same
// lines on POSIX and on Windows.
//
// DOSBox runs that section before any -c option, and when the section begins with
// "@echo off" it puts that line before its own first lines (SET BLASTER), so
// nothing it runs is shown; "cls" then clears its banner before the resident
// printer program (where the run has a spool: dossession/SpoolContract.h) and the
// DOS program start. Where the screen goes to the utility's terminal, the screen
// mirror (ZRSCREEN.COM, from the spool) loads first, a [serial] section before the
// [autoexec] one gives DOSBox its channel, and "ZRSCREEN /W" after the program
// waits until its last screen has been sent. The user's own -c options (in ZR_DOS_EMULATOR) are taken into
// the section after "@echo off", in their order: left as options they would run
// after its "exit".
//
// DOSBox reads each start-up line as a line of its start-up batch file: `%` starts
// a variable (so it is written `%%`), a `"` ends the quoted path and lets the rest
// of the path count as more of the command, control bytes are dropped or split the
// line, a path longer than 238 bytes makes DOSBox abort, and DOSBox for Windows
// reads its lines in the ANSI code page, so only ASCII passes unchanged there. A
// directory whose path cannot be written safely goes another way: on POSIX through
// a symbolic link in the private directory, on Windows by its short (8.3) name.
// The same happens to the longest paths whenever the lines would take more than
// their share of the 4096 bytes DOSBox keeps for all start-up lines.
#include <cstddef>
#include <string>
#include <vector>

#include "dossession/DrivePlan.h"

namespace zr {

// The longest directory path a mount line may carry.
inline constexpr std::size_t kMaxMountPath = 238;
// The bytes the start-up lines may take of DOSBox's 4096 (each line counts two
// more for its line end); the rest is left to the user's own [autoexec] lines.
inline constexpr std::size_t kStartupBudget = 2048;
// The configuration file of the start-up lines, in the private directory.
inline constexpr const char* kStartupConfigName = "autoexec.conf";

// How the host's paths reach DOSBox.
struct HostPaths {
    char separator;             // between a directory and its files
    bool asciiOnly;             // only ASCII passes unchanged (DOSBox for Windows)
    bool linksForAwkwardPaths;  // a path that cannot pass goes through a link (POSIX), else by its short name
    const char* lineEnd;        // of the configuration file
    const char* directoryWord;  // what the host calls a directory, for messages
};
inline constexpr HostPaths kPosixPaths{'/', false, true, "\n", "directory"};
inline constexpr HostPaths kWindowsPaths{'\\', true, false, "\r\n", "folder"};

struct DosMachine {
    HostPaths host = kPosixPaths;
    // DOSBox's command words: the program, then options of the user's own.
    std::vector<std::string> emulator{};
    // Where the utility runs and the DOS program is.
    DriveDirectory current{};
    // The directories ZR_DRIVE_A .. ZR_DRIVE_Y name, as found; nothing where unset.
    std::array<std::optional<DriveDirectory>, kDosDriveLetters> settings{};
    // The program file as found ("zr.exe").
    std::string programName{};
    // A dosbox.conf in the current directory, which DOSBox reads on its own when
    // it is given no configuration file.
    bool localConfig = false;
    // Where the links, the configuration file and the spool go.
    std::string privateDirectory{};
    // The run captures what the program prints: a spool drive, and the resident
    // printer program loaded from it before the program.
    bool printCapture = true;
    // The program's screen goes to the utility's terminal: DOSBox's setting of the
    // channel's port ("serial4=directserial realport:pts/3 irq:11", see
    // dossession/ScreenFrames.h), and the screen mirror loaded from the spool
    // before the printer program; empty for DOSBox's own window.
    std::string screenChannel{};
};

// A symbolic link to make in the private directory.
struct DosLink {
    std::string name;    // the drive letter
    std::string target;  // the absolute directory
    bool operator==(const DosLink&) const = default;
};

struct DosCommand {
    std::vector<std::string> argv{};   // DOSBox's words (less their -c options), then the configurations
    std::vector<DosLink> links{};      // to make in the private directory
    std::string config{};              // the file kStartupConfigName there
    std::vector<std::string> lines{};  // the start-up lines, in order
    char defaultDrive = 0;             // the program's drive
    char spoolDrive = 0;               // the spool's drive; 0 without print capture
    // When not empty, why DOSBox cannot be given this machine ("no drive letter
    // is left for its directory: ..."), and nothing else is set.
    std::string failure{};
};

DosCommand buildDosCommand(const DosMachine& machine);

// The spool directory of a private directory.
std::string spoolDirectoryOf(const std::string& privateDirectory, const HostPaths& host = kPosixPaths);
inline constexpr const char* kSpoolDirectoryName = "spool";

// Whether a directory path can go on a start-up line as it is: no `"`, no control
// byte (and only ASCII where the host says so), at most kMaxMountPath bytes as
// the mount line carries it.
bool passesSafely(const std::string& path, const HostPaths& host = kPosixPaths);

// The environment for DOSBox: every DOSBOX_... variable (in any case) is left
// out, since DOSBox takes such a variable as a setting or as one more start-up
// line.
std::vector<std::string> emulatorEnvironment(const std::vector<std::string>& environment);

}  // namespace zr
