#pragma once
// Bytes to the terminal. One loop serves the normal flow and the signal handlers
// (it only calls write and poll, which a handler may call): a write that the
// terminal does not take at once (a descriptor left non-blocking by another
// program, a terminal that stopped reading) waits until the terminal accepts output
// again, instead of trying again and again.
#include <cstddef>

namespace zr {

// Waits for the terminal as long as it takes.
inline constexpr int kWaitAsLongAsItTakes = -1;

// Writes all length bytes to fd. A wait for the terminal to accept more lasts at
// most waitMilliseconds (kWaitAsLongAsItTakes: no limit). False when the terminal
// refused the bytes (an error, a hang-up, or the wait ran out).
bool writeAll(int fd, const char* data, std::size_t length, int waitMilliseconds) noexcept;

}  // namespace zr
