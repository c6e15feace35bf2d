#pragma once
// Real time: pauses sleep for their length (the terminal's pending output is sent
// first, so that what the pause is for can be seen).
#include <functional>

#include "platform/Clock.h"

namespace zr {

class PosixClock : public Clock {
public:
    // beforePause: called before every pause (the terminal flushes its output).
    explicit PosixClock(std::function<void()> beforePause = {}) : beforePause_(std::move(beforePause)) {}
    void pause(const Delay& delay) override;
    TimePoint now() override { return std::chrono::steady_clock::now(); }
    void setBeforePause(std::function<void()> beforePause) { beforePause_ = std::move(beforePause); }

private:
    std::function<void()> beforePause_;
};

}  // namespace zr
