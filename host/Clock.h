#pragma once
// Time as the utility uses it: the few named pauses of the run, and the time of day
// that keeps beeps apart. The test double never sleeps.
#include <chrono>

namespace zr {

struct Delay {
    const char* name;
    std::chrono::microseconds length;
    // A Ctrl+Break ends the pause at once (the wait for a beep that it silences).
    bool endsOnBreak = false;
    // The keys typed meanwhile are to be there once it ends (the flush of keys
    // typed ahead): a console that fetches the keys of its terminal only when it is
    // asked for them is asked meanwhile.
    bool gathersKeys = false;
};

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    // Waits for the delay's length, or for less when it ends on a Ctrl+Break and
    // one comes; the keyboard reports the break afterwards.
    virtual void pause(const Delay& delay) = 0;
    virtual TimePoint now() = 0;
};

}  // namespace zr
