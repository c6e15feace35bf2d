#include "cli/Environment.h"

namespace zr {

namespace {

constexpr EnvironmentVariable kVariables[] = {
    {"ZR_DRIVE_A", "ZR_DRIVE_Z", "the directory of that drive letter (unset: the current one)"},
    {"ZR_DOS_EMULATOR", "", "the command that runs a DOS ZR.EXE (unset: dosbox on PATH)"},
    {"ZR_DOS_SCREEN", "", "where a DOS ZR.EXE shows: terminal (unset) or window"},
    {"ZR_PRINT_DIR", "", "the print directory (unset: $XDG_DATA_HOME/zrconfig/print)"},
    {"ZR_PRINTER", "", "a CUPS queue, or default: each print job is sent there too"},
    {"ZR_PRINT_RAW", "", "1: a print job's own bytes go to the printer, not its PDF"},
    {"ZR_PAPER", "", "a4 or letter: the paper of the PDFs (unset: the system's)"},
    {"ZR_PRINTER_LANGUAGE", "", "escp or pcl: how print jobs are read (unset: by their bytes)"},
    {"XDG_DATA_HOME", "", "holds the print directory (else ~/.local/share)"},
    {"XDG_STATE_HOME", "", "holds DOSBox's log zrconfig/dosbox.log (else ~/.local/state)"},
    {"XDG_RUNTIME_DIR", "", "holds the private files of a run in DOSBox (else TMPDIR)"},
    {"TMPDIR", "", "holds them where XDG_RUNTIME_DIR cannot (else /tmp)"},
    {"HOME", "", "the home directory (~) of the directories above"},
    {"PATH", "", "where dosbox, or the program of ZR_DOS_EMULATOR, is found"},
    {"DISPLAY", "", "an X display for ZR_DOS_SCREEN=window (over SSH: ssh -X)"},
    {"WAYLAND_DISPLAY", "", "a Wayland display for DOSBox's window"},
    {"SDL_VIDEODRIVER", "", "DOSBox's window's video driver where there is no display"},
    {"TERM", "", "the terminal type, looked up in the terminfo database"},
    {"ESCDELAY", "", "milliseconds to wait for the rest of a key after Escape (25)"},
    {"TMUX", "", "set inside tmux: a small terminal's notice says what works"},
    {"STY", "", "set inside GNU screen: the same"},
    {"LC_ALL", "", "the locale: with UTF-8 the screen shows the PC's characters"},
    {"LC_CTYPE", "", "the locale's character set, where LC_ALL is unset"},
    {"LANG", "", "the locale, where LC_ALL and LC_CTYPE are unset"},
};

// The column the lines start in, as the options' lines do.
constexpr std::size_t kLineColumn = 19;

}  // namespace

std::span<const EnvironmentVariable> environmentVariables() { return kVariables; }

std::string environmentHelp() {
    std::string text;
    for (const EnvironmentVariable& variable : kVariables) {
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
