#pragma once
// The keys typed at a terminal: bytes read from its input as they come, decoded
// into PC keys. A lone ESC is told from the start of an escape sequence by waiting a
// short time (25 ms, or ESCDELAY from the environment) for more. A byte 3 that
// arrives as input counts as Ctrl+Break, never as a key, as Ctrl+C (SIGINT) does.
// What the terminal host does around the keys (sending output before a wait,
// signals, a lost terminal) is not done here: the calls say what they found.
#include <chrono>
#include <deque>
#include <vector>

#include "host/Key.h"
#include "terminal/KeyDecoder.h"

namespace zr {

class TerminalInput {
public:
    enum class Event {
        Ready,     // input came, or a key may be waiting
        Signal,    // the signal relay's pipe woke the wait (wakeFd)
        HungUp,    // the terminal's input is gone
    };

    // wakeFd: also waited on, and readable after a signal (-1: none).
    TerminalInput(KeyDecoder decoder, std::chrono::milliseconds escapeDelay, int inputFd, int wakeFd);

    // Reads what the terminal has sent and, for a sequence begun, waits for its rest
    // at most the escape delay after its last byte. Ready or HungUp.
    Event gather();
    bool hasKey() const { return !keys_.empty(); }
    Key takeKey();
    // Whether a byte 3 came since the last call.
    bool takeTypedBreak();
    // Throws away the keys taken so far.
    void discard();
    // Throws away the keys taken so far but those with the character code.
    void discardAllBut(std::uint8_t code);

    // Blocks until input comes or the wake pipe is readable; with a sequence begun,
    // until its escape delay is over. Returns at once while a key is waiting.
    Event wait();

    // The wait for the rest of an escape sequence: ESCDELAY in milliseconds from the
    // environment where it is set and valid, else 25 ms.
    static std::chrono::milliseconds escapeDelayFromEnvironment();

private:
    using Clock = std::chrono::steady_clock;

    // Reads once, waiting at most timeoutMs (0: not at all). Ready when bytes came.
    Event readOnce(int timeoutMs, bool& gotBytes);
    void accept(std::vector<Key>& keys);
    void expire();
    int escapeWaitLeft() const;

    KeyDecoder decoder_;
    std::chrono::milliseconds escapeDelay_;
    int inputFd_;
    int wakeFd_;
    std::deque<Key> keys_;
    Clock::time_point lastInput_{};
    bool typedBreak_ = false;
};

}  // namespace zr
