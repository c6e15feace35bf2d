/*
 * Changes standard input's modes on construction and restores them once, by release or the
 * destructor.
 */
#include "posix/QuietTerminal.h"

#include <unistd.h>

ZR_PLACEMENT(after_screen);

namespace zr {

termios quietModes(const termios& found) {
    termios modes = found;
    modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | IEXTEN));
    modes.c_lflag |= ISIG;
    // With ICANON off these two govern reads: one byte is enough, with no timer.
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

QuietTerminal::QuietTerminal() {
    if (::tcgetattr(STDIN_FILENO, &found_) != 0) return;
    const termios modes = quietModes(found_);
    quiet_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0;
}

QuietTerminal::~QuietTerminal() { release(); }

void QuietTerminal::release() {
    if (!quiet_) return;
    // Cleared first, so the destructor does nothing after an explicit release.
    quiet_ = false;
    ::tcflush(STDIN_FILENO, TCIFLUSH);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &found_);
}

}  // namespace zr
