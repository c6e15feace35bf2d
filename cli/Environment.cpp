#include "cli/Environment.h"

namespace zr {

namespace {

constexpr ReadBy kPosix = ReadBy::Posix;
constexpr ReadBy kWindows = ReadBy::Windows;

constexpr EnvironmentVariable kVariables[] = {
    {"ZR_DRIVE_A", "ZR_DRIVE_Z", "the directory of that drive letter (unset: the current one)"},
    {"ZR_DOS_EMULATOR", "", "the command that runs a DOS ZR.EXE (unset: dosbox on PATH)", kPosix},
    {"ZR_DOS_SCREEN", "", "where a DOS ZR.EXE shows: terminal (unset) or window", kPosix},
    {"ZR_DOS_EMULATOR", "", "the DOSBox.exe that runs a DOS ZR.EXE, then its options", kWindows},
    {"ZR_PRINT_DIR", "", "the print directory (unset: $XDG_DATA_HOME/zrconfig/print)", kPosix},
    {"ZR_PRINTER", "", "a CUPS queue, or default: each print job is sent there too", kPosix},
    {"ZR_PRINT_RAW", "", "1: a print job's own bytes go to the printer, not its PDF", kPosix},
    {"ZR_PAPER", "", "a4 or letter: the paper of the PDFs (unset: the system's)", kPosix},
    {"ZR_PRINT_ACTUAL_SIZE", "", "1: the printer's form 1:1 from a PDF's top-left corner", kPosix},
    {"ZR_PRINTER_LANGUAGE", "", "escp or pcl: the language of jobs and codes (unset: by bytes)", kPosix},
    {"XDG_DATA_HOME", "", "holds the print directory (else ~/.local/share)", kPosix},
    {"XDG_STATE_HOME", "", "holds DOSBox's log zrconfig/dosbox.log (else ~/.local/state)", kPosix},
    {"XDG_RUNTIME_DIR", "", "holds the private files of a run in DOSBox (else TMPDIR)", kPosix},
    {"TMPDIR", "", "holds them where XDG_RUNTIME_DIR cannot (else /tmp)", kPosix},
    {"HOME", "", "the home directory (~) of the directories above", kPosix},
    {"PATH", "", "where dosbox, or the program of ZR_DOS_EMULATOR, is found", kPosix},
    {"PATH", "", "where DOSBox.exe, or a bare name in ZR_DOS_EMULATOR, is found", kWindows},
    {"ProgramFiles", "", "holds DOSBox-0.74-3 (or -0.74-2, -0.74), where DOSBox is", kWindows},
    {"ProgramFiles(x86)", "", "the same, looked at first", kWindows},
    {"TMP", "", "holds the start-up file of a run in DOSBox (else TEMP)", kWindows},
    {"TEMP", "", "holds it where TMP is unset", kWindows},
    {"DISPLAY", "", "an X display for ZR_DOS_SCREEN=window (over SSH: ssh -X)", kPosix},
    {"WAYLAND_DISPLAY", "", "a Wayland display for DOSBox's window", kPosix},
    {"SDL_VIDEODRIVER", "", "DOSBox's window's video driver where there is no display", kPosix},
    {"TERM", "", "the terminal type, looked up in the terminfo database", kPosix},
    {"ESCDELAY", "", "milliseconds to wait for the rest of a key after Escape (25)", kPosix},
    {"TMUX", "", "set inside tmux: a small terminal's notice says what works", kPosix},
    {"STY", "", "set inside GNU screen: the same", kPosix},
    {"LC_ALL", "", "the locale: with UTF-8 the screen shows the PC's characters", kPosix},
    {"LC_CTYPE", "", "the locale's character set, where LC_ALL is unset", kPosix},
    {"LANG", "", "the locale, where LC_ALL and LC_CTYPE are unset", kPosix},
};

// The column the lines start in, as the options' lines do.
constexpr std::size_t kLineColumn = 19;

}  // namespace

std::span<const EnvironmentVariable> environmentVariables() { return kVariables; }

bool readOn(const EnvironmentVariable& variable, Host host) {
    switch (variable.readBy) {
        case ReadBy::Both: return true;
        case ReadBy::Posix: return host == Host::Posix;
        case ReadBy::Windows: return host == Host::Windows;
    }
    return false;
}

std::string environmentHelp(Host host) {
    std::string text;
    for (const EnvironmentVariable& variable : kVariables) {
        if (!readOn(variable, host)) continue;
        std::string name = "  " + std::string(variable.name);
        if (!variable.last.empty()) name += " .. " + std::string(variable.last);
        // A name too long for the column stands on a line of its own.
        if (name.size() + 2 > kLineColumn) {
            text += name + "\n";
            name.clear();
        }
        name.resize(kLineColumn, ' ');
        text += name;
        text += variable.description;
        text += '\n';
    }
    return text;
}

}  // namespace zr
