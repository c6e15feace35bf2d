#pragma once
// The notice shown in place of the screen while the terminal or console window is
// smaller than the 25 rows by 80 columns the screen needs: the size it has, the
// size needed and how to get it there where the program runs, and that Escape
// leaves as it does on the screen (the one key that acts while the notice shows).
#include <cstdint>
#include <string>
#include <vector>

namespace zr {

// The character code of the key that acts while the notice shows: Escape.
inline constexpr std::uint8_t kNoticeKeyCode = 27;

// What the notice advises for a larger terminal, by where the program runs.
enum class SizeAdvice {
    Window,   // a terminal window: make it larger, or start it with 25 rows
    Xterm,    // the same, and the resource that lets xterm grow by itself
    Tmux,     // a pane of tmux: resize the pane, free the status line, or a larger window
    Screen,   // a window of GNU screen: a larger terminal around it
    Console,  // a Windows console window: larger, or a smaller font, or its properties
};

struct TerminalSize {
    int rows = 0;
    int columns = 0;
    bool operator==(const TerminalSize&) const = default;
};

inline constexpr TerminalSize kScreenSize{25, 80};

bool holdsScreen(TerminalSize size);

// The notice for a terminal of that size, in lines no wider than it and no more
// than it has rows; where they are too few, the line about Escape is kept, last.
std::vector<std::string> sizeNotice(TerminalSize size, SizeAdvice advice);
// The same for a screen of another size (a DOS program's), its last paragraph
// the one given.
std::vector<std::string> sizeNotice(TerminalSize size, SizeAdvice advice, TerminalSize needed,
                                    const std::string& lastParagraph);

}  // namespace zr
