#pragma once
// The signals while this process waits for a child of its own (the DOS emulator)
// and then tidies up after it. A signal that would end the process (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals, ...) is held
// back and taken up in the normal flow, so that the child can be ended and the
// run's files collected and removed first; Ctrl+Z (SIGTSTP) is ignored, since the
// terminal is the child's stage then. SIGCHLD is held too, to wake the waiting.
// A signal the process was started with ignored stays ignored. Releasing puts the
// mask and the dispositions back as they were found.
#include <signal.h>

#include <chrono>
#include <string>

namespace zr {

class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // The next signal held back (SIGCHLD or one that would end the process), or 0
    // when none came within the time.
    int wait(std::chrono::milliseconds within);
    // Whether the signal is one that would end the process.
    bool ends(int signal) const;
    // Those signals, held back as long as this holds.
    const sigset_t& ending() const { return ending_; }
    // The signals held (blocked): those that would end the process, and SIGCHLD.
    const sigset_t& held() const { return held_; }
    // The mask and dispositions back as found; gives the first signal that would
    // have ended the process and came meanwhile (0: none), since unblocked it
    // would end it at once. Safe to call more than once.
    int release();

private:
    sigset_t held_{};
    sigset_t ending_{};
    sigset_t previousMask_{};
    struct sigaction previousStop_ {};
    struct sigaction previousChild_ {};
    bool holding_ = false;
};

// "SIGTERM" for the signal's number; "" for a number that names none.
std::string signalName(int signal);

}  // namespace zr
