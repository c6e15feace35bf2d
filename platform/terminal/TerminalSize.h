#pragma once
// The terminal's size against the 25 rows by 80 columns the screen needs. A
// terminal that is smaller is asked to grow (xterm's window-size request, which
// xterm, VTE terminals and many others take); where it does not, a notice in place
// of the screen names the size it has, the size needed and how to get it.
#include <string>
#include <vector>

namespace zr {

struct TerminalSize {
    int rows = 0;
    int columns = 0;
    bool operator==(const TerminalSize&) const = default;
};

inline constexpr TerminalSize kScreenSize{25, 80};

// The size of the terminal on fd; the screen's own size when the terminal does not
// tell (0 x 0, as a serial line may).
TerminalSize terminalSizeOf(int fd);
bool holdsScreen(TerminalSize size);

// Whether the terminal type may take the window-size request: not the multiplexers
// (tmux, screen) and not the Linux console, which ignore it.
bool takesSizeRequests(const std::string& term);
// The request for a window of the size (CSI 8 ; rows ; columns t).
std::string sizeRequest(TerminalSize size);
// What to ask for: the screen's size, or more where the terminal has more.
TerminalSize grownSize(TerminalSize size);

// The notice for a terminal of that size, in lines no wider than it and no more
// than it has rows.
std::vector<std::string> sizeNotice(TerminalSize size);

}  // namespace zr
