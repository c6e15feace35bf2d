#pragma once
// The terminal's size against the 25 rows by 80 columns the screen needs. A
// terminal that is smaller is asked to grow (xterm's window-size request, which
// xterm, VTE terminals and many others take); where it does not, the size notice
// (text/SizeNotice.h) stands in place of the screen.
#include <string>

#include "text/SizeNotice.h"

namespace zr {

// tmux where TMUX is set or the terminal type is tmux's, GNU screen where STY is
// set or the type is screen's (tmux first: it may run with TERM=screen), xterm for
// xterm's types, else a window.
SizeAdvice sizeAdviceFor(const std::string& term, bool tmuxSet, bool stySet);

// The size of the terminal on fd; the screen's own size when the terminal does not
// tell (0 x 0, as a serial line may).
TerminalSize terminalSizeOf(int fd);

// Whether the terminal type may take the window-size request: not the multiplexers
// (tmux, screen) and not the Linux console, which ignore it.
bool takesSizeRequests(const std::string& term);
// The request for a window of the size (CSI 8 ; rows ; columns t).
std::string sizeRequest(TerminalSize size);
// What to ask for: the screen's size, or more where the terminal has more.
TerminalSize grownSize(TerminalSize size);

}  // namespace zr
