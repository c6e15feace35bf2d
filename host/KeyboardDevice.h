#pragma once
// The keyboard as the console sees it: keys as the PC keyboard BIOS reports them,
// and Ctrl+Break, which the platform notes as it happens (from a signal handler on
// a terminal) and the console asks for at each poll.
#include "host/Key.h"

namespace zr {

class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;

    // Whether a key is waiting. Never blocks for longer than it takes to tell a lone
    // Escape from the start of an escape sequence.
    virtual bool keyWaiting() = 0;
    // The next key; only called after keyWaiting() said yes.
    virtual Key takeKey() = 0;

    // Whether Ctrl+Break was pressed since the last call; several breaks before one
    // call count as one.
    virtual bool takeBreak() = 0;

    // Blocks until a key may be waiting or a Ctrl+Break has arrived. Loops of polls
    // call it between two empty polls so that waiting costs no CPU time.
    virtual void waitForInput() = 0;
};

}  // namespace zr
