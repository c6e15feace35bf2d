/*
 * Turns raw terminal bytes into a queue of keys, telling a lone ESC from an escape sequence by
 * time. Bytes go from readOnce through the decoder to accept, which notes code 3 as a break and
 * queues the rest. gather collects what has already come and blocks only for the rest of a begun
 * sequence, while wait sleeps until something happens. Both measure the escape delay from
 * lastInput_, set at each successful read.
 */
#include "terminal/TerminalInput.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include <poll.h>
#include <unistd.h>

namespace zr {

namespace {

constexpr std::chrono::milliseconds kDefaultEscapeDelay{25};
constexpr long kLongestEscapeDelay = 10000;
constexpr std::uint8_t kBreakCode = 3;
constexpr std::size_t kReadSize = 256;

}  // namespace

TerminalInput::TerminalInput(KeyDecoder decoder, std::chrono::milliseconds escapeDelay, int inputFd, int wakeFd)
    : decoder_(std::move(decoder)), escapeDelay_(escapeDelay), inputFd_(inputFd), wakeFd_(wakeFd) {}

std::chrono::milliseconds TerminalInput::escapeDelayFromEnvironment() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == '\0') return kDefaultEscapeDelay;
    char* end = nullptr;
    errno = 0;
    // "50" gives 50 ms and "0" no wait; "50ms", "-1" and "10001" fall back to 25.
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 0 || value > kLongestEscapeDelay) return kDefaultEscapeDelay;
    return std::chrono::milliseconds(value);
}

void TerminalInput::accept(std::vector<Key>& keys) {
    for (const Key& key : keys) {
        if (key.code == kBreakCode)
            typedBreak_ = true;
        else
            keys_.push_back(key);
    }
    keys.clear();
}

void TerminalInput::expire() {
    std::vector<Key> keys;
    decoder_.expire(keys);
    accept(keys);
}

TerminalInput::Event TerminalInput::readOnce(int timeoutMs, bool& gotBytes) {
    gotBytes = false;
    pollfd input{inputFd_, POLLIN, 0};
    const int ready = poll(&input, 1, timeoutMs);
    if (ready <= 0) return Event::Ready;
    // Input is tested before a hang-up, so bytes still unread when the terminal goes away are
    // taken first.
    if ((input.revents & POLLIN) == 0)
        return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ? Event::HungUp : Event::Ready;
    char buffer[kReadSize];
    const ssize_t n = read(inputFd_, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return Event::HungUp;
    if (n < 0) return Event::Ready;
    std::vector<Key> keys;
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys);
    accept(keys);
    lastInput_ = Clock::now();
    gotBytes = true;
    return Event::Ready;
}

int TerminalInput::escapeWaitLeft() const {
    // Elapsed time is cut to whole milliseconds, so the wait never ends early: after 24.9 of 25
    // ms, 1 is left.
    const auto left = escapeDelay_ - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_);
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

TerminalInput::Event TerminalInput::gather() {
    bool gotBytes = true;
    while (gotBytes)
        if (readOnce(0, gotBytes) == Event::HungUp) return Event::HungUp;
    // A sequence begun: wait for its rest, at most the escape delay after its last byte.
    while (keys_.empty() && decoder_.pending()) {
        const int left = escapeWaitLeft();
        if (left > 0) {
            if (readOnce(left, gotBytes) == Event::HungUp) return Event::HungUp;
            // A timeout and an interrupted poll both come back without bytes, so the clock decides
            // whether the delay is over.
            if (gotBytes || escapeWaitLeft() > 0) continue;
        }
        expire();
    }
    return Event::Ready;
}

Key TerminalInput::takeKey() {
    if (keys_.empty()) return Key{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool TerminalInput::takeTypedBreak() { return std::exchange(typedBreak_, false); }

// A half-read sequence in the decoder and a noted break both stay.
void TerminalInput::discard() { keys_.clear(); }

void TerminalInput::discardAllBut(std::uint8_t code) {
    std::erase_if(keys_, [code](const Key& key) { return key.code != code; });
}

TerminalInput::Event TerminalInput::wait() {
    while (keys_.empty() && !typedBreak_) {
        // With no sequence begun there is no timeout, so a poll result of 0 means the escape delay
        // ran out.
        const int timeout = decoder_.pending() ? escapeWaitLeft() : -1;
        pollfd fds[2] = {{inputFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
        if (ready < 0) continue;  // a signal; its wake-up byte follows
        if (ready == 0) {
            expire();
            continue;
        }
        // The wake-up byte stays in the pipe; until it is drained, any wait that reaches this poll
        // returns Signal again.
        if (fds[1].revents & POLLIN) return Event::Signal;
        if (fds[0].revents) {
            bool gotBytes = false;
            if (readOnce(0, gotBytes) == Event::HungUp) return Event::HungUp;
        }
    }
    return Event::Ready;
}

}  // namespace zr
