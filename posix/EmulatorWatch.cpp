/*
 * Forks a child that ends the emulator if this process disappears. The two share a pipe: one byte
 * from release means all is well, while an end without a byte means that the writer is gone. The
 * child then sends SIGTERM, looks for the emulator at intervals, and sends SIGKILL once the grace
 * time is over.
 */
#include "posix/EmulatorWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

constexpr long kLookEveryNanoseconds = 100'000'000;  // 0.1 s

// In the watch, after the fork: only calls that are safe there.
[[noreturn]] void watch(int readEnd, pid_t emulator, std::chrono::milliseconds grace) {
    char byte = 0;
    ssize_t n = -1;
    do {
        n = ::read(readEnd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (n == 1) ::_exit(0);  // released
    ::kill(emulator, SIGTERM);
    const timespec step{0, kLookEveryNanoseconds};
    // Counted in steps, not by a clock: a grace of 250 ms gives three looks, at 0, 100 and 200 ms,
    // and SIGKILL after about 300 ms.
    for (long waited = 0; waited < grace.count() * 1'000'000; waited += kLookEveryNanoseconds) {
        if (::kill(emulator, 0) != 0) ::_exit(0);
        ::nanosleep(&step, nullptr);
    }
    ::kill(emulator, SIGKILL);
    ::_exit(0);
}

}  // namespace

bool EmulatorWatch::start(pid_t emulator, std::chrono::milliseconds grace) {
    int ends[2];
    // Close-on-exec keeps programs started later from holding the writing end, which would hide
    // this process's death from the watch.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (pid == 0) {
        ::close(ends[1]);
        // Nothing of this process stays open in the watch but its end of the pipe.
        for (int fd = 0; fd < 1024; ++fd)
            if (fd != ends[0]) ::close(fd);
        watch(ends[0], emulator, grace);
    }
    ::close(ends[0]);
    watch_ = pid;
    writeEnd_ = FileDescriptor(ends[1]);
    return true;
}

void EmulatorWatch::release() {
    if (watch_ < 0) return;
    const char released = 1;
    while (::write(writeEnd_.get(), &released, 1) < 0 && errno == EINTR) {
    }
    // Closed only after the byte is written, since an end without it would make the watch signal
    // the emulator.
    writeEnd_.reset();
    while (::waitpid(watch_, nullptr, 0) < 0 && errno == EINTR) {
    }
    watch_ = -1;
}

}  // namespace zr
