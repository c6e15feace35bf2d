#pragma once
// Starting a DOS program through the DOS emulator in this process's place. The
// emulator is the command in ZR_DOS_EMULATOR (split on blanks, no shell), else
// dosbox found on PATH. Before this process is given up, the emulator must exist
// and be executable and a display must be there (DISPLAY or WAYLAND_DISPLAY, or
// SDL_VIDEODRIVER chosen by the user): without one the emulator would draw the DOS
// screen as unreadable character art in the terminal. The emulator's log on
// standard output goes to /dev/null; its standard error stays the terminal's.
#include <functional>
#include <optional>
#include <string>

#include "platform/Programs.h"

namespace zr {

// Gives the value of a setting ("ZR_DRIVE_B"), or nothing when it is not set.
using SettingLookup = std::function<std::optional<std::string>(const std::string& setting)>;

// The name of a private directory of the emulator's start-up files:
// "zrconfig-dos-XXXXXX" (platform/posix/PrivateDirectory.h), in the place
// platform/posix/PrivatePlace.h chooses. Such a directory lives as long as the
// emulator, which keeps its lock; the next one made there removes those whose lock
// nobody holds.
inline constexpr const char* kPrivateDirectoryPrefix = "zrconfig-dos-";

// Starts the DOS program at `path` (in the current directory). Returns only when
// the start was refused or failed, with the reason and what to do about it.
ProgramStart startDosProgram(const std::string& path, const SettingLookup& setting);

}  // namespace zr
