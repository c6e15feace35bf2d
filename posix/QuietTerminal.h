#pragma once
// The terminal while a program runs in a window of its own: keys typed at the
// terminal meanwhile are neither shown nor left for the shell. While one lives,
// the terminal on standard input neither echoes nor edits lines (its signal keys
// still work: Ctrl+C reaches this process); when it goes, the keys typed meanwhile
// are thrown away and the modes it found are set again. Nothing happens where
// standard input is no terminal.
#include <termios.h>

namespace zr {

// The modes while the keys are kept quiet, made from those found.
termios quietModes(const termios& found);

class QuietTerminal {
public:
    QuietTerminal();
    ~QuietTerminal();
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;

    // The keys typed meanwhile thrown away, and the modes back. Safe to call more
    // than once.
    void release();

private:
    termios found_{};
    bool quiet_ = false;
};

}  // namespace zr
