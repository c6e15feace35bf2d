/*
 * Writes a block of bytes in full, carrying on after partial writes and sleeping in poll while the
 * descriptor is full.
 */
#include "terminal/TerminalOutput.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace zr {

bool writeAll(int fd, const char* data, std::size_t length, int waitMilliseconds) noexcept {
    // A signal handler calling this must not change the errno its interrupted code may be about to
    // read.
    const int savedErrno = errno;
    bool sent = true;
    while (length > 0) {
        const ssize_t n = write(fd, data, length);
        if (n > 0) {
            data += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd output{fd, POLLOUT, 0};
            // The limit starts anew for each wait; it does not bound the whole write.
            const int ready = poll(&output, 1, waitMilliseconds);
            if (ready < 0 && errno == EINTR) continue;
            if (ready > 0 && (output.revents & POLLOUT) != 0) continue;
        }
        sent = false;
        break;
    }
    errno = savedErrno;
    return sent;
}

}  // namespace zr
