#include "platform/terminal/TerminalKeyboard.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include <poll.h>
#include <unistd.h>

#include "platform/terminal/TerminalSignals.h"

namespace zr {

namespace {

constexpr std::chrono::milliseconds kDefaultEscapeDelay{25};
constexpr long kLongestEscapeDelay = 10000;
constexpr std::uint8_t kBreakCode = 3;

}  // namespace

TerminalKeyboard::TerminalKeyboard(KeyDecoder decoder, std::chrono::milliseconds escapeDelay, int inputFd,
                                   Hooks hooks)
    : decoder_(std::move(decoder)),
      escapeDelay_(escapeDelay),
      inputFd_(inputFd),
      hooks_(std::move(hooks)) {}

std::chrono::milliseconds TerminalKeyboard::escapeDelayFromEnvironment() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == '\0') return kDefaultEscapeDelay;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 0 || value > kLongestEscapeDelay) return kDefaultEscapeDelay;
    return std::chrono::milliseconds(value);
}

void TerminalKeyboard::accept(std::vector<Key>& keys) {
    for (const Key& key : keys) {
        if (key.code == kBreakCode)
            typedBreak_ = true;
        else
            keys_.push_back(key);
    }
    keys.clear();
}

bool TerminalKeyboard::readInput(int timeoutMs) {
    pollfd input{inputFd_, POLLIN, 0};
    const int ready = poll(&input, 1, timeoutMs);
    if (ready <= 0) return false;
    if ((input.revents & POLLIN) == 0) {
        if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) hooks_.onHangUp();
        return false;
    }
    char buffer[256];
    const ssize_t n = read(inputFd_, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        hooks_.onHangUp();
        return false;
    }
    if (n < 0) return false;
    std::vector<Key> keys;
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys);
    accept(keys);
    lastInput_ = Clock::now();
    return true;
}

int TerminalKeyboard::escapeWaitLeft() const {
    const auto left = escapeDelay_ - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_);
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool TerminalKeyboard::keyWaiting() {
    while (readInput(0)) {
    }
    // A sequence begun: wait for its rest, at most the escape delay after its last byte.
    while (keys_.empty() && decoder_.pending()) {
        const int left = escapeWaitLeft();
        if (left > 0 && readInput(left)) continue;
        if (escapeWaitLeft() > 0) continue;
        std::vector<Key> keys;
        decoder_.expire(keys);
        accept(keys);
    }
    return !keys_.empty();
}

Key TerminalKeyboard::takeKey() {
    if (keys_.empty()) return Key{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool TerminalKeyboard::takeBreak() {
    const bool typed = std::exchange(typedBreak_, false);
    return SignalRelay::takeBreak() || typed;
}

void TerminalKeyboard::waitForInput() {
    if (hooks_.beforeWait) hooks_.beforeWait();
    while (keys_.empty() && !typedBreak_) {
        const int timeout = decoder_.pending() ? escapeWaitLeft() : -1;
        // After the hand-back the pipe is gone (-1), which poll passes over.
        pollfd fds[2] = {{inputFd_, POLLIN, 0}, {SignalRelay::wakeFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
        if (ready < 0) continue;  // a signal; its wake-up byte follows
        if (ready == 0) {
            std::vector<Key> keys;
            decoder_.expire(keys);
            accept(keys);
            continue;
        }
        if (fds[1].revents & POLLIN) {
            if (hooks_.onWake) hooks_.onWake();
            return;
        }
        if (fds[0].revents) readInput(0);
    }
}

}  // namespace zr
