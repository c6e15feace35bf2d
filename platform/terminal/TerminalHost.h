#pragma once
// The console on a terminal: the display, the keyboard and the clock of a run in a
// terminal (through ncursesw), and the hand-back of the terminal at the end. Output
// is sent when the program waits for a key, pauses or hands back. Ctrl+C is
// Ctrl+Break; Ctrl+Z stops and resumes the program with the screen redrawn; a
// resize redraws the screen (or asks for 80x25 while it is smaller); SIGTERM,
// SIGHUP, SIGQUIT and fatal errors hand the terminal back sane before the end.
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/KeyboardDevice.h"

namespace zr {

class TerminalHost {
public:
    // Takes over the terminal on standard input and output. Gives nullptr and a
    // one-line error text when they are no terminal or the terminal is unknown.
    static std::unique_ptr<TerminalHost> open(std::string& error);
    ~TerminalHost();
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    Display& display();
    KeyboardDevice& keyboard();
    // Real time; a pause first sends the pending output.
    Clock& clock();

    // Gives the terminal back as it was found: normal modes, echo, the cursor visible
    // with its normal shape, the ordinary screen. Safe to call more than once.
    void handBack();

private:
    struct Parts;
    TerminalHost();
    bool start(std::string& error);
    void flush();
    void service();
    void suspend();
    void redrawForSize();
    [[noreturn]] void hangUp();

    std::unique_ptr<Parts> parts_;
    bool live_ = false;
};

}  // namespace zr
