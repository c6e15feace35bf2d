#pragma once
// The process's signals while it owns the terminal.
// - Ctrl+C (SIGINT), Ctrl+Z (SIGTSTP), a continue (SIGCONT) and a resize (SIGWINCH)
//   only set a flag and write to a wake-up pipe that the keyboard waits on; the
//   work that follows is done in the normal flow. Ctrl+C is noted as a Ctrl+Break
//   that the keyboard asks for.
// - Every other signal whose default ends the process (SIGTERM, SIGHUP, SIGQUIT,
//   SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, the real-time
//   signals, ...) gives the terminal back at once (its modes, then the prepared
//   bytes) and ends the process with status 128 + the signal's number. A signal
//   the process was started with ignored stays ignored.
// - A fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS) gives the terminal
//   back the same way and then takes its course as it would have.
// - SIGXFSZ is ignored, so that a write past the file-size limit fails (as a full
//   disk) instead of ending the run.
// Uninstalling puts back what was found, so a program started afterwards in this
// process's place gets the dispositions the utility was started with.
#include <string>
#include <string_view>

#include <signal.h>
#include <termios.h>

namespace zr {

class SignalRelay {
public:
    // Creates the wake-up pipe and installs the handlers. False and a one-line text
    // on failure.
    static bool install(std::string& error);
    static void uninstall();

    // The read end of the wake-up pipe; readable after any of the flag signals.
    static int wakeFd();
    static void drainWake();

    // Each tells once whether its signal came since it was last asked.
    static bool takeResize();    // SIGWINCH
    static bool takeSuspend();   // SIGTSTP (Ctrl+Z)
    static bool takeContinue();  // SIGCONT
    static bool takeBreak();     // SIGINT (Ctrl+C)
    // Whether a Ctrl+C came that nobody has taken yet; leaves it for takeBreak.
    static bool breakWaiting();

    // What a signal that ends the run restores first: the terminal modes on modesFd
    // and the bytes, written to outputFd, that give the screen back. Until armed,
    // such a signal just ends the process. Arming again replaces the bytes (a
    // handler that runs meanwhile sees either the old or the new ones whole).
    static void armReset(int modesFd, int outputFd, const termios& shellModes, std::string_view bytes);
    static void disarmReset();

    // While one lives, the signals that end the run wait (they are blocked), and
    // come when it goes: for a step that must not be cut in two.
    class Deferred {
    public:
        Deferred();
        ~Deferred();
        Deferred(const Deferred&) = delete;
        Deferred& operator=(const Deferred&) = delete;

    private:
        sigset_t previous_;
    };

    // Stops the process as Ctrl+Z asks (the caller has given the terminal back);
    // returns when the process is continued.
    static void stopSelf();
};

}  // namespace zr
