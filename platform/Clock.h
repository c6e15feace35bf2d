#pragma once
// Time as the utility uses it: the few named pauses of the run, and the time of day
// that keeps beeps apart. The test double never sleeps.
#include <chrono>

namespace zr {

struct Delay {
    const char* name;
    std::chrono::microseconds length;
};

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual void pause(const Delay& delay) = 0;
    virtual TimePoint now() = 0;
};

}  // namespace zr
