#include "terminal/TtyModes.h"

#include <unistd.h>

namespace zr {

termios programModes(const termios& shellModes) {
    termios modes = shellModes;
    // No line editing, echo or literal-next; signals from Ctrl+C and Ctrl+Z stay,
    // without the flush of the keys typed ahead that comes with them by default.
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    modes.c_lflag |= ISIG | NOFLSH;
    // No flow control; CR and LF arrive as typed; all eight bits of each byte.
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP));
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

bool TtyModes::take(int fd) {
    if (tcgetattr(fd, &shell_) != 0) return false;
    fd_ = fd;
    const termios modes = programModes(shell_);
    if (tcsetattr(fd_, TCSANOW, &modes) != 0) return false;
    taken_ = true;
    return true;
}

void TtyModes::retake() {
    if (fd_ < 0) return;
    const termios modes = programModes(shell_);
    tcsetattr(fd_, TCSANOW, &modes);
    taken_ = true;
}

void TtyModes::giveBack() {
    if (!taken_) return;
    tcsetattr(fd_, TCSANOW, &shell_);
    taken_ = false;
}

}  // namespace zr
