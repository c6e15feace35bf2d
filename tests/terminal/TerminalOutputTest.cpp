// The one write loop for the terminal: all bytes arrive, in order, when the
// descriptor is non-blocking and the reader is slower than the writer; a reader
// that takes nothing ends the wait after its limit instead of a loop of retries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include "terminal/TerminalOutput.h"

namespace zr::test {
namespace {

struct Pipe {
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        if (read >= 0) close(read);
        if (write >= 0) close(write);
    }
    int read = -1;
    int write = -1;
};

std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

TEST(TerminalOutput, EverythingArrivesInOrderThroughAFullNonBlockingDescriptor) {
    Pipe pipe;
    ASSERT_GE(pipe.write, 0);
    // Far more than the pipe holds: the writer has to wait for the reader again and again.
    const std::string sent = pattern(1 << 20);
    std::string received;
    std::thread reader([&] {
        fcntl(pipe.read, F_SETFL, 0);  // the reader blocks
        char buffer[4096];
        while (received.size() < sent.size()) {
            const ssize_t n = ::read(pipe.read, buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    });
    EXPECT_TRUE(writeAll(pipe.write, sent.data(), sent.size(), kWaitAsLongAsItTakes));
    reader.join();
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST(TerminalOutput, AReaderThatTakesNothingEndsTheWaitAtItsLimit) {
    Pipe pipe;
    ASSERT_GE(pipe.write, 0);
    const std::string sent = pattern(1 << 20);
    EXPECT_FALSE(writeAll(pipe.write, sent.data(), sent.size(), 0));
    // What went out before the pipe was full is there, in order.
    char buffer[4096];
    const ssize_t n = ::read(pipe.read, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), sent.substr(0, static_cast<std::size_t>(n)));
}

TEST(TerminalOutput, AClosedReaderIsARefusalNotARetry) {
    Pipe pipe;
    ASSERT_GE(pipe.write, 0);
    close(pipe.read);
    pipe.read = -1;
    // Writing to a pipe without a reader raises SIGPIPE; here it is ignored so the
    // write fails with EPIPE.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    EXPECT_FALSE(writeAll(pipe.write, "x", 1, kWaitAsLongAsItTakes));
    sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
}  // namespace zr::test
