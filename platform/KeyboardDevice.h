#pragma once
// The keyboard as the console sees it: keys as (character code, scan code) pairs, as
// the PC keyboard BIOS reports them, and an asynchronous Ctrl+Break notification.
#include <cstdint>

namespace zr {

struct RawKey {
    std::uint8_t code = 0;  // character code; 0 for an extended key
    std::uint8_t scan = 0;  // scan code
};

// Called outside the normal flow of the program (from a signal handler on the
// terminal): it may only touch lock-free atomics.
using BreakNotification = void (*)(void* context);

class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;

    // Whether a key is waiting. Never blocks for longer than it takes to tell a lone
    // Escape from the start of an escape sequence.
    virtual bool keyWaiting() = 0;
    // The next key; only called after keyWaiting() said yes.
    virtual RawKey takeKey() = 0;

    virtual void setBreakNotification(BreakNotification notify, void* context) = 0;

    // Blocks until a key may be waiting or a Ctrl+Break has arrived. Loops of polls
    // call it between two empty polls so that waiting costs no CPU time.
    virtual void waitForInput() = 0;
};

}  // namespace zr
