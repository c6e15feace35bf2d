#pragma once
// The keyboard on a terminal: bytes read from the terminal's input (standard
// input) as they come, decoded into PC keys. A lone ESC is told from the start of an
// escape sequence by waiting a short time (25 ms, or ESCDELAY from the environment)
// for more. A byte 3 that arrives as input counts as Ctrl+Break, never as a key, as
// does Ctrl+C (SIGINT).
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "platform/KeyboardDevice.h"
#include "platform/terminal/KeyDecoder.h"

namespace zr {

class TerminalKeyboard : public KeyboardDevice {
public:
    struct Hooks {
        std::function<void()> beforeWait;  // send pending output before blocking
        std::function<void()> onWake;      // a signal woke the wait
        std::function<void()> onHangUp;    // the terminal's input is gone
    };

    // The wait also wakes on the signal relay's pipe (see TerminalSignals.h).
    TerminalKeyboard(KeyDecoder decoder, std::chrono::milliseconds escapeDelay, int inputFd, Hooks hooks);

    bool keyWaiting() override;
    Key takeKey() override;
    bool takeBreak() override;
    void waitForInput() override;

    // The wait for the rest of an escape sequence: ESCDELAY in milliseconds from the
    // environment where it is set and valid, else 25 ms.
    static std::chrono::milliseconds escapeDelayFromEnvironment();

private:
    using Clock = std::chrono::steady_clock;

    // Reads what the terminal has sent, waiting at most timeoutMs (0: not at all).
    // Returns whether the input was ready.
    bool readInput(int timeoutMs);
    void accept(std::vector<Key>& keys);
    int escapeWaitLeft() const;

    KeyDecoder decoder_;
    std::chrono::milliseconds escapeDelay_;
    int inputFd_;
    Hooks hooks_;
    std::deque<Key> keys_;
    Clock::time_point lastInput_{};
    bool typedBreak_ = false;  // a byte 3 came as input
};

}  // namespace zr
