#pragma once
// Real time: a pause sleeps for its length, whatever signals come meanwhile.
#include "host/Clock.h"

namespace zr {

class PosixClock : public Clock {
public:
    void pause(const Delay& delay) override;
    TimePoint now() override { return std::chrono::steady_clock::now(); }
};

}  // namespace zr
