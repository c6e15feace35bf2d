#pragma once
// What the DOS emulator writes on its standard output and error (its log, the
// complaints of SDL and ALSA) goes into a file of the user's state, never over
// the terminal: $XDG_STATE_HOME/zrconfig/dosbox.log, else
// ~/.local/state/zrconfig/dosbox.log. Each run starts it anew, so the last run's
// stays for the user to read.
#include <optional>
#include <string>

#include "posix/FileDescriptor.h"

namespace zr {

inline constexpr const char* kEmulatorLogName = "dosbox.log";

// The settings the log's place comes from, each as set (or not).
struct StateSettings {
    std::optional<std::string> stateHome{};  // XDG_STATE_HOME
    std::optional<std::string> home{};       // HOME
};

// The log file: under XDG_STATE_HOME when it is set to an absolute path, else
// under HOME; nothing when neither is.
std::optional<std::string> emulatorLogPath(const StateSettings& settings);

struct EmulatorLog {
    FileDescriptor file;   // open for writing: the log, or /dev/null when it cannot be made
    std::string path{};    // the log's path, when it is the log
    std::string failure{}; // otherwise why not, in one line
};

// Makes the log's directories (mode 0700) where missing and the log anew (0600).
EmulatorLog openEmulatorLog(const std::optional<std::string>& path);

}  // namespace zr
