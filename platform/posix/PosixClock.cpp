#include "platform/posix/PosixClock.h"

#include <cerrno>
#include <ctime>

namespace zr {

void PosixClock::pause(const Delay& delay) {
    if (beforePause_) beforePause_();
    auto us = delay.length.count();
    timespec left{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
    // A signal (Ctrl+Break, a resize) may cut the sleep short: sleep on for the rest.
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}

}  // namespace zr
