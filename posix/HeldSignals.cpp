/*
 * Blocks the ending signals and SIGCHLD so that they can be taken one at a time with sigtimedwait.
 * The constructor saves the mask and the two dispositions it changes; wait takes signals while the
 * child runs; release empties what is still pending and restores the saved state. The destructor
 * releases too, so an early return also puts everything back.
 */
#include "posix/HeldSignals.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "posix/EndingSignals.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

bool ignored(int signal) {
    struct sigaction action {};
    return ::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

// A blocked signal can be taken by sigtimedwait even where it is ignored, so one ignored from the
// start is kept out of the set and goes on having no effect.
void addUnlessIgnored(sigset_t& set, int signal) {
    if (!ignored(signal)) sigaddset(&set, signal);
}

}  // namespace

HeldSignals::HeldSignals() {
    sigemptyset(&ending_);
    // SIGPIPE is left alone: it comes from a write of this process, which then
    // fails with EPIPE.
    for (int signal : endingSignalsBut({SIGPIPE})) addUnlessIgnored(ending_, signal);
    held_ = ending_;
    sigaddset(&held_, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &held_, &previousMask_);
    // A child that ends must stay to be waited for: SIGCHLD at its default, whatever
    // the process was started with.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGCHLD, &standard, &previousChild_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGTSTP, &ignore, &previousStop_);
    holding_ = true;
}

HeldSignals::~HeldSignals() { release(); }

int HeldSignals::wait(std::chrono::milliseconds within) {
    // The time is split for timespec, whose nanoseconds must stay below one second: 1500 ms
    // becomes 1 s and 500,000,000 ns.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(within);
    const timespec timeout{static_cast<std::time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(within - seconds).count())};
    for (;;) {
        const int signal = ::sigtimedwait(&held_, nullptr, &timeout);
        if (signal > 0) return signal;
        if (errno != EINTR) return 0;
    }
}

bool HeldSignals::ends(int signal) const { return sigismember(&ending_, signal) == 1; }

int HeldSignals::release() {
    // A second call, such as the destructor's after an explicit release, must not restore the old
    // state again over later changes.
    if (!holding_) return 0;
    holding_ = false;
    int first = 0;
    // A zero timeout only takes what is already pending. This must come before the mask is
    // restored, or a pending SIGTERM would be delivered at once.
    const timespec now{0, 0};
    for (;;) {
        const int signal = ::sigtimedwait(&held_, nullptr, &now);
        if (signal < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // SIGCHLD is taken out as well but not reported; of several ending signals the first one
        // taken is given.
        if (first == 0 && ends(signal)) first = signal;
    }
    ::sigaction(SIGTSTP, &previousStop_, nullptr);
    ::sigaction(SIGCHLD, &previousChild_, nullptr);
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    return first;
}

std::string signalName(int signal) {
    // The abbreviation comes without "SIG", and real-time signals have none, so those are named by
    // their distance from SIGRTMIN: two above it gives "SIGRTMIN+2".
    const char* abbreviation = ::sigabbrev_np(signal);
    if (abbreviation != nullptr) return std::string("SIG") + abbreviation;
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) return "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
    return {};
}

}  // namespace zr
