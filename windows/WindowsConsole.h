#pragma once
// The console of a Windows console window: the display, the keyboard and the
// clock of a run, and the hand-back of the console at the end.
// - The screen is a grid of 25 rows by 80 cells written with WriteConsoleOutputW,
//   each code as its code page 437 character, whatever the console's code page.
//   What changed is written in one call before every wait for a key, before every
//   pause and at the hand-back.
// - The console is asked for an 80x25 window (its buffer grown where it is smaller);
//   the screen stands at the window's top. At the end the window and buffer get
//   their sizes back and the cursor goes below the last screen. Where the window
//   shows less than 80x25 all the same (ConsoleSize.h), the size notice stands in
//   the screen's place and only Escape acts, as on a terminal, until the window is
//   made larger: then the whole screen is written again.
// - Keys come from ReadConsoleInputW with the PC's scan codes (ConsoleKeys.h); the
//   wait for a key sleeps on the console's input handle. Keys typed before the
//   console is taken are thrown away. Ctrl+C and Ctrl+Break
//   (SetConsoleCtrlHandler) are the PC's Ctrl+Break and never end the run.
#include <windows.h>

#include <memory>
#include <string>

#include "host/Clock.h"
#include "host/Display.h"
#include "host/KeyboardDevice.h"
#include "text/SizeNotice.h"

namespace zr {

class WindowsConsole {
public:
    // Takes over the console. Gives nullptr and a one-line error text when the
    // program has no console, or another run holds it.
    static std::unique_ptr<WindowsConsole> open(std::string& error);
    ~WindowsConsole();
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    Display& display();
    KeyboardDevice& keyboard();
    Clock& clock();

    // Gives the console back as it was found (input mode, window and buffer size,
    // the cursor visible in its own shape), the last screen standing above the
    // cursor. Safe to call more than once.
    void handBack();

private:
    struct Parts;
    class ConsoleDisplay;
    class ConsoleKeyboard;
    class ConsoleClock;

    WindowsConsole();
    bool take(std::string& error);
    void fitWindow();
    // Writes what changed, and the cursor; while the window is smaller than the
    // screen, the size notice in its place.
    void present();
    // Whether the window shows the whole screen now; where it does not, the notice
    // stands in its place, and where it does again, the whole screen is written.
    bool fitsScreen();
    void showNotice(const CONSOLE_SCREEN_BUFFER_INFO& info, TerminalSize size);

    std::unique_ptr<Parts> parts_;
    bool live_ = false;
};

}  // namespace zr
