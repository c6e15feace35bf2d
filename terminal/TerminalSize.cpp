/*
 * Reads the terminal's size, works out the size to ask for, and picks the request and advice by
 * terminal type.
 */
#include "terminal/TerminalSize.h"

#include <algorithm>

#include <sys/ioctl.h>

namespace zr {

TerminalSize terminalSizeOf(int fd) {
    winsize size{};
    // An unknown size counts as the screen's own, so grownSize leaves it unchanged.
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return kScreenSize;
    return {size.ws_row, size.ws_col};
}

namespace {

// Searching back from position 0 can match only at the start, so "screen-256color" counts as
// "screen".
bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

}  // namespace

bool takesSizeRequests(const std::string& term) {
    for (const char* ignoring : {"tmux", "screen", "linux"})
        if (startsWith(term, ignoring)) return false;
    return true;
}

SizeAdvice sizeAdviceFor(const std::string& term, bool tmuxSet, bool stySet) {
    if (tmuxSet || startsWith(term, "tmux")) return SizeAdvice::Tmux;
    if (stySet || startsWith(term, "screen")) return SizeAdvice::Screen;
    if (startsWith(term, "xterm")) return SizeAdvice::Xterm;
    return SizeAdvice::Window;
}

std::string sizeRequest(TerminalSize size) {
    return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

// Each side grows on its own: 20 rows by 100 columns becomes 25 by 100.
TerminalSize grownSize(TerminalSize size) {
    return {std::max(size.rows, kScreenSize.rows), std::max(size.columns, kScreenSize.columns)};
}

}  // namespace zr
