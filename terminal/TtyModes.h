#pragma once
// The terminal's line discipline while the utility owns it. Keys come one at a time
// and unechoed, Enter as CR (13) and Ctrl+J as LF (10). Ctrl+S and Ctrl+Q are keys
// (19 and 17), not flow control, and Ctrl+\ is the key 28, not a quit; Ctrl+V and
// Ctrl+O are keys too. Ctrl+C still raises SIGINT (the PC's Ctrl+Break) and Ctrl+Z
// SIGTSTP (suspend), but neither throws away the keys typed ahead of it or the
// output not yet sent, as a terminal does by default (NOFLSH): the keys before and
// after them arrive in order. Output is processed as the shell has it.
#include <termios.h>

namespace zr {

// The modes of the run, made from the shell's.
termios programModes(const termios& shellModes);

class TtyModes {
public:
    // Reads the shell's modes from fd and sets the program's. False and errno when
    // the modes cannot be read or set.
    bool take(int fd);
    // The program's modes again (after a stop, or when someone changed them).
    void retake();
    // The shell's modes back. Safe to call more than once.
    void giveBack();
    const termios& shellModes() const { return shell_; }

private:
    int fd_ = -1;
    termios shell_{};
    bool taken_ = false;
};

}  // namespace zr
