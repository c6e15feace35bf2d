#pragma once
// The terminal's size against the 25 rows by 80 columns the screen needs. A
// terminal that is smaller is asked to grow (xterm's window-size request, which
// xterm, VTE terminals and many others take); where it does not, a notice in place
// of the screen names the size it has, the size needed and how to get it there,
// and that Escape leaves as it does on the screen (the one key that acts while the
// notice shows).
#include <cstdint>
#include <string>
#include <vector>

namespace zr {

// The character code of the key that acts while the notice shows: Escape.
inline constexpr std::uint8_t kNoticeKeyCode = 27;

// What the notice advises for a larger terminal, by where the program runs.
enum class SizeAdvice {
    Window,  // a terminal window: make it larger, or start it with 25 rows
    Xterm,   // the same, and the resource that lets xterm grow by itself
    Tmux,    // a pane of tmux: resize the pane, free the status line, or a larger window
    Screen,  // a window of GNU screen: a larger terminal around it
};

// tmux where TMUX is set or the terminal type is tmux's, GNU screen where STY is
// set or the type is screen's (tmux first: it may run with TERM=screen), xterm for
// xterm's types, else a window.
SizeAdvice sizeAdviceFor(const std::string& term, bool tmuxSet, bool stySet);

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
// than it has rows; where they are too few, the line about Escape is kept, last.
std::vector<std::string> sizeNotice(TerminalSize size, SizeAdvice advice);
// The same for a screen of another size (a DOS program's), its last paragraph
// the one given.
std::vector<std::string> sizeNotice(TerminalSize size, SizeAdvice advice, TerminalSize needed,
                                    const std::string& lastParagraph);

}  // namespace zr
