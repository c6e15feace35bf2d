#pragma once
// A clock that never sleeps: pauses are recorded and move its time on.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Clock.h"

namespace zr::test {

class FakeClock : public Clock {
public:
    void pause(const Delay& delay) override {
        pauses_.push_back(delay.name);
        auto length = delay.length;
        if (delay.endsOnBreak && breakDuring)
            if (const auto at = breakDuring(delay); at && *at < length) length = *at;
        now_ += length;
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
    // Asked at a pause that a Ctrl+Break ends: how far into it a break comes (the
    // test notes the break on its keyboard), or nothing. The pause ends there.
    std::function<std::optional<std::chrono::microseconds>(const Delay&)> breakDuring;

private:
    TimePoint now_{std::chrono::seconds(1000)};
    std::vector<std::string> pauses_;
};

}  // namespace zr::test
