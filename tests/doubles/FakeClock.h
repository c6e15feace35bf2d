#pragma once
// A clock that never sleeps: pauses are recorded and move its time on.
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace zr::test {

class FakeClock : public Clock {
public:
    void pause(const Delay& delay) override {
        pauses_.push_back(delay.name);
        now_ += delay.length;
        if (onPause) onPause(delay.name);
    }
    TimePoint now() override { return now_; }
    void advance(std::chrono::microseconds by) { now_ += by; }

    const std::vector<std::string>& pauses() const { return pauses_; }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : pauses_) n += (p == name);
        return n;
    }
    void clearPauses() { pauses_.clear(); }

    // Called after every pause; a test can look at the screen there.
    std::function<void(const std::string&)> onPause;

private:
    TimePoint now_{std::chrono::seconds(1000)};
    std::vector<std::string> pauses_;
};

}  // namespace zr::test
