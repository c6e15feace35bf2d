#include "terminal/TerminalSignals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "posix/EndingSignals.h"
#include "terminal/TerminalOutput.h"

namespace zr {

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "signal flags must be lock-free");
static_assert(std::atomic<int>::is_always_lock_free, "signal state must be lock-free");

// The signals that only set a flag.
constexpr std::array<int, 4> kFlagged = {SIGINT, SIGTSTP, SIGCONT, SIGWINCH};

// Faults: the terminal is given back, then the signal takes its course (a core
// dump, or a sanitizer's report).
constexpr int kFaults[] = {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// The largest number of the prepared bytes that give the screen back.
constexpr std::size_t kResetCapacity = 512;
// How long a signal that ends the run waits for a terminal that does not take the
// bytes (one that stopped reading): the process ends all the same.
constexpr int kResetWaitMilliseconds = 500;

int gWakeRead = -1;
int gWakeWrite = -1;
bool gInstalled = false;

// The disposition each signal had when the handlers were installed.
struct Found {
    int signal;
    struct sigaction action;
};
std::vector<Found> gFound;
// The same, by signal number, for the fault handler (read only while installed).
std::array<struct sigaction, NSIG> gPrevious{};

std::atomic<bool> gResize{false};
std::atomic<bool> gSuspend{false};
std::atomic<bool> gContinue{false};
std::atomic<bool> gBreak{false};

// Read by the handlers of the ending signals. Two buffers: the normal flow fills the
// one not in use and then switches, so a handler always finds one whole.
struct Reset {
    std::array<char, kResetCapacity> bytes{};
    std::size_t length = 0;
};
std::array<Reset, 2> gResets{};
std::atomic<int> gResetInUse{-1};  // -1: disarmed
int gModesFd = -1;
int gOutputFd = -1;
termios gShellModes{};

void wake() {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already wakes the reader; the byte is not needed then.
    [[maybe_unused]] const ssize_t n = write(gWakeWrite, &byte, 1);
    errno = saved;
}

void onInterrupt(int) {
    gBreak.store(true);
    wake();
}

void onResize(int) {
    gResize.store(true);
    wake();
}

void onSuspend(int) {
    gSuspend.store(true);
    wake();
}

void onContinue(int) {
    gContinue.store(true);
    wake();
}

void giveTerminalBack() {
    const int inUse = gResetInUse.exchange(-1);
    if (inUse < 0) return;
    tcsetattr(gModesFd, TCSANOW, &gShellModes);
    const Reset& reset = gResets[static_cast<std::size_t>(inUse)];
    writeAll(gOutputFd, reset.bytes.data(), reset.length, kResetWaitMilliseconds);
}

[[noreturn]] void onEnding(int signal) {
    giveTerminalBack();
    _exit(128 + signal);
}

void onFault(int signal) {
    giveTerminalBack();
    // What was there before takes over: the signal comes again as this handler
    // returns (raised, or the faulting instruction runs again).
    sigaction(signal, &gPrevious[static_cast<std::size_t>(signal)], nullptr);
    raise(signal);
}

using Handler = void (*)(int);

Handler flagHandlerFor(int signal) {
    switch (signal) {
        case SIGINT: return onInterrupt;
        case SIGWINCH: return onResize;
        case SIGTSTP: return onSuspend;
        default: return onContinue;
    }
}

// The signals that give the terminal back and end the run with 128 + n: every
// ending signal but SIGINT, which is the break key here (kFlagged).
std::vector<int> endingSignals() { return endingSignalsBut({SIGINT}); }

// Every signal the relay handles waits while one of its handlers runs.
sigset_t handledSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kFlagged) sigaddset(&set, s);
    for (int s : endingSignals()) sigaddset(&set, s);
    for (int s : kFaults) sigaddset(&set, s);
    return set;
}

void setAction(int signal, Handler handler, const sigset_t& mask, int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = mask;
    action.sa_flags = flags;
    Found found{signal, {}};
    sigaction(signal, &action, &found.action);
    gPrevious[static_cast<std::size_t>(signal)] = found.action;
    gFound.push_back(found);
}

bool startedIgnored(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

bool SignalRelay::install(std::string& error) {
    if (gInstalled) return true;
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return false;
    }
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
    gFound.clear();
    const sigset_t mask = handledSet();
    for (int signal : kFlagged) setAction(signal, flagHandlerFor(signal), mask, SA_RESTART);
    for (int signal : endingSignals())
        if (!startedIgnored(signal)) setAction(signal, onEnding, mask, SA_RESTART);
    for (int signal : kFaults)
        if (!startedIgnored(signal)) setAction(signal, onFault, mask, SA_RESTART);
    setAction(SIGXFSZ, SIG_IGN, mask, 0);
    gInstalled = true;
    return true;
}

void SignalRelay::uninstall() {
    if (!gInstalled) return;
    for (const Found& found : gFound) sigaction(found.signal, &found.action, nullptr);
    gFound.clear();
    close(gWakeRead);
    close(gWakeWrite);
    gWakeRead = gWakeWrite = -1;
    gInstalled = false;
}

int SignalRelay::wakeFd() { return gWakeRead; }

void SignalRelay::drainWake() {
    char buffer[64];
    while (gWakeRead >= 0 && read(gWakeRead, buffer, sizeof buffer) > 0) {
    }
}

bool SignalRelay::takeResize() { return gResize.exchange(false); }
bool SignalRelay::takeSuspend() { return gSuspend.exchange(false); }
bool SignalRelay::takeContinue() { return gContinue.exchange(false); }
bool SignalRelay::takeBreak() { return gBreak.exchange(false); }
bool SignalRelay::breakWaiting() { return gBreak.load(); }

void SignalRelay::armReset(int modesFd, int outputFd, const termios& shellModes, std::string_view bytes) {
    const int inUse = gResetInUse.load();
    const int next = inUse == 0 ? 1 : 0;
    Reset& reset = gResets[static_cast<std::size_t>(next)];
    reset.length = std::min(bytes.size(), reset.bytes.size());
    std::memcpy(reset.bytes.data(), bytes.data(), reset.length);
    if (inUse < 0) {
        gModesFd = modesFd;
        gOutputFd = outputFd;
        gShellModes = shellModes;
    }
    gResetInUse.store(next);
}

void SignalRelay::disarmReset() { gResetInUse.store(-1); }

SignalRelay::Deferred::Deferred() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : endingSignals()) sigaddset(&ending, s);
    sigprocmask(SIG_BLOCK, &ending, &previous_);
}

SignalRelay::Deferred::~Deferred() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void SignalRelay::stopSelf() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &standard, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace zr
