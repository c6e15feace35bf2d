#include "posix/PosixClock.h"

#include <cerrno>
#include <ctime>

namespace zr {

void PosixClock::pause(const Delay& delay) {
    auto us = delay.length.count();
    timespec left{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
    // A signal (a resize, a Ctrl+Break) may cut the sleep short: sleep on for the rest.
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}

}  // namespace zr
