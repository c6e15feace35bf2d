#pragma once
// A watch on DOSBox for when this process is killed outright (SIGKILL, which no
// handler sees) while DOSBox runs without a window, where nobody could close it:
// a child process of its own waits on a pipe whose writing end only this process
// holds. Should this process end without releasing it, the pipe reads as ended
// and the watch ends DOSBox (SIGTERM, SIGKILL after the grace time), then
// itself. It holds the signals this process holds (posix/HeldSignals.h), so the
// terminal's signals do not end it. release() is called before DOSBox is reaped,
// so that the watch never signals a process number given to another process.
#include <sys/types.h>

#include <chrono>

#include "posix/FileDescriptor.h"

namespace zr {

class EmulatorWatch {
public:
    EmulatorWatch() = default;
    ~EmulatorWatch() { release(); }
    EmulatorWatch(const EmulatorWatch&) = delete;
    EmulatorWatch& operator=(const EmulatorWatch&) = delete;

    // Starts the watch on the emulator; false when it cannot be started (the run
    // goes on without it).
    bool start(pid_t emulator, std::chrono::milliseconds grace);
    // Tells the watch to end quietly and waits for it. Safe to call more than once.
    void release();

private:
    pid_t watch_ = -1;
    FileDescriptor writeEnd_;
};

}  // namespace zr
