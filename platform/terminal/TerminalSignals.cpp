#include "platform/terminal/TerminalSignals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zr {

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "signal flags must be lock-free");

constexpr std::array<int, 7> kHandled = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t kResetCapacity = 512;

int gWakeRead = -1;
int gWakeWrite = -1;
bool gInstalled = false;
std::array<struct sigaction, kHandled.size()> gPrevious{};

std::atomic<bool> gResize{false};
std::atomic<bool> gSuspend{false};
std::atomic<bool> gContinue{false};
std::atomic<bool> gBreak{false};

// Read by the fatal-signal handler; written only while it is disarmed.
std::atomic<bool> gArmed{false};
std::atomic<bool> gShaped{false};
termios gShellModes{};
std::array<char, kResetCapacity> gReset{};
std::size_t gResetLength = 0;
std::array<char, kResetCapacity> gResetShape{};
std::size_t gResetShapeLength = 0;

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

void writeAll(const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

[[noreturn]] void onFatal(int signal) {
    if (gArmed.load()) {
        tcsetattr(STDIN_FILENO, TCSANOW, &gShellModes);
        if (gShaped.load())
            writeAll(gResetShape.data(), gResetShapeLength);
        else
            writeAll(gReset.data(), gResetLength);
    }
    _exit(128 + signal);
}

using Handler = void (*)(int);

Handler handlerFor(int signal) {
    switch (signal) {
        case SIGINT: return onInterrupt;
        case SIGWINCH: return onResize;
        case SIGTSTP: return onSuspend;
        case SIGCONT: return onContinue;
        default: return onFatal;
    }
}

std::size_t copyLimited(std::array<char, kResetCapacity>& target, std::string_view text) {
    const std::size_t length = std::min(text.size(), target.size());
    std::memcpy(target.data(), text.data(), length);
    return length;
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
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = handlerFor(kHandled[i]);
        sigemptyset(&action.sa_mask);
        // The other signals of the set wait while one handler runs.
        for (int other : kHandled) sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESTART;
        sigaction(kHandled[i], &action, &gPrevious[i]);
    }
    gInstalled = true;
    return true;
}

void SignalRelay::uninstall() {
    if (!gInstalled) return;
    for (std::size_t i = 0; i < kHandled.size(); ++i) sigaction(kHandled[i], &gPrevious[i], nullptr);
    close(gWakeRead);
    close(gWakeWrite);
    gWakeRead = gWakeWrite = -1;
    gInstalled = false;
}

int SignalRelay::wakeFd() { return gWakeRead; }

void SignalRelay::drainWake() {
    char buffer[64];
    while (read(gWakeRead, buffer, sizeof buffer) > 0) {
    }
}

bool SignalRelay::takeResize() { return gResize.exchange(false); }
bool SignalRelay::takeSuspend() { return gSuspend.exchange(false); }
bool SignalRelay::takeContinue() { return gContinue.exchange(false); }

bool SignalRelay::takeBreak() { return gBreak.exchange(false); }

void SignalRelay::armReset(const termios& shellModes, std::string_view reset, std::string_view resetWithShape) {
    gArmed.store(false);
    gShellModes = shellModes;
    gResetLength = copyLimited(gReset, reset);
    gResetShapeLength = copyLimited(gResetShape, resetWithShape);
    gShaped.store(false);
    gArmed.store(true);
}

void SignalRelay::noteCursorShaped() { gShaped.store(true); }

void SignalRelay::disarmReset() { gArmed.store(false); }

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
