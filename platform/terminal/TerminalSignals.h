#pragma once
// The process's signals while it owns the terminal. The handlers only touch
// lock-free atomics and write to a wake-up pipe that the keyboard waits on; the
// work that follows a signal is done in the normal flow (Ctrl+C, SIGINT, is noted
// as a Ctrl+Break that the keyboard asks for). The exception: SIGTERM, SIGHUP and
// SIGQUIT restore the terminal's modes and screen and end the process at once.
#include <string>
#include <string_view>

#include <termios.h>

namespace zr {

class SignalRelay {
public:
    // Creates the wake-up pipe and installs the handlers (before curses starts, so
    // that it leaves these signals to them). False and a one-line text on failure.
    static bool install(std::string& error);
    // Puts back the handlers found at install() and closes the pipe.
    static void uninstall();

    // The read end of the wake-up pipe; readable after any of the signals.
    static int wakeFd();
    static void drainWake();

    // Each tells once whether its signal came since it was last asked.
    static bool takeResize();    // SIGWINCH
    static bool takeSuspend();   // SIGTSTP (Ctrl+Z)
    static bool takeContinue();  // SIGCONT
    static bool takeBreak();     // SIGINT (Ctrl+C)

    // What a fatal signal restores before the process ends: the terminal modes found
    // at start and the strings that leave the screen mode (with and without the one
    // that resets the cursor shape). Until armed, a fatal signal just ends the process.
    static void armReset(const termios& shellModes, std::string_view reset, std::string_view resetWithShape);
    static void noteCursorShaped();
    static void disarmReset();

    // Stops the process as Ctrl+Z asks (the caller has handed the terminal back);
    // returns when the process is continued.
    static void stopSelf();
};

}  // namespace zr
