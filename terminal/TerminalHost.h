#pragma once
// The console on a terminal: the display, the keyboard and the clock of a run in a
// terminal, and the hand-back of the terminal at the end.
// - Output is gathered and sent as one write before every wait for a key, before
//   every pause, and at the hand-back (present()).
// - The screen is drawn on the terminal's ordinary screen, so the last screen stays
//   readable when the run ends; the shell's prompt follows on the line below it.
// - A terminal smaller than 80x25 is asked to grow at the start, and given its size
//   back at the end; where it does not grow, a notice takes the screen's place, with
//   advice for the terminal, tmux or screen it is in. While it shows, Escape reaches
//   the run as the key it is (it leaves as it would on the screen); other keys and
//   Ctrl+C do nothing.
// - Ctrl+C is Ctrl+Break; Ctrl+Z stops and resumes the program with the screen
//   redrawn; a resize redraws the screen; a signal that ends the run hands the
//   terminal back first (TerminalSignals.h).
#include <chrono>
#include <memory>
#include <string>

#include "host/Clock.h"
#include "host/Display.h"
#include "host/KeyboardDevice.h"

namespace zr {

struct TerminalDescription;

class TerminalHost {
public:
    // Takes over the terminal on standard input and output. Gives nullptr and a
    // one-line error text when they are no terminal, the terminal type is not set,
    // unknown or cannot place the cursor, or too few file descriptors are free.
    static std::unique_ptr<TerminalHost> open(std::string& error);
    ~TerminalHost();
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    Display& display();
    KeyboardDevice& keyboard();
    Clock& clock();

    // Gives the terminal back as it was found (modes, attributes, the cursor visible
    // in the user's own shape, the window's size), the last screen standing above
    // the cursor. Safe to call more than once.
    void handBack();

private:
    class HostDisplay;
    class HostKeyboard;
    class HostClock;
    struct Parts;

    TerminalHost(TerminalDescription terminal, bool unicode);
    // Modes and signals, then the keyboard, then a window of the screen's size.
    bool takeTerminal(std::string& error);
    void makeKeyboard();
    void fitWindow();

    // Sends what changed: the screen, or the size notice while the terminal is too
    // small, and a pending beep.
    void present();
    // Acts on the signals that came: a stop, a continue, a resize.
    void service();
    void measure();
    void suspend();
    bool formHidden() const;
    // The bytes a signal that ends the run writes, kept up to date.
    void armReset();
    // The request that gives the window its size back, where it was made to grow
    // and still has the size it grew to, or while it is waited for after the
    // request to grow.
    std::string sizeGivenBack() const;
    void send(const std::string& bytes);
    void pauseUnlessBreak(std::chrono::microseconds length);
    [[noreturn]] void hangUp();

    std::unique_ptr<Parts> parts_;
    bool live_ = false;
};

}  // namespace zr
