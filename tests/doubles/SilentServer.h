#pragma once
// A server of the test's own that takes every connection on a Unix socket and
// never says a word (a CUPS server that does not answer). Each connection it took
// is said on a pipe, so a test can wait for a client to be waiting on it.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace zr::test {

class SilentServer {
public:
    explicit SilentServer(const std::filesystem::path& socketPath) {
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        if (::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listening_, 8) != 0)
            return;
        if (::pipe2(taken_, O_CLOEXEC) != 0) return;
        thread_ = std::thread([this] {
            for (;;) {
                const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0) return;
                connections_.push_back(connection);
                if (::write(taken_[1], "c", 1) != 1) return;
            }
        });
        ready_ = true;
    }
    ~SilentServer() {
        ::shutdown(listening_, SHUT_RDWR);
        ::close(listening_);
        if (thread_.joinable()) thread_.join();
        for (int connection : connections_) ::close(connection);
        for (int end : taken_)
            if (end >= 0) ::close(end);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool ready() const { return ready_; }
    // Waits until a client has connected.
    bool waitForAClient() const {
        char c = 0;
        return ::read(taken_[0], &c, 1) == 1;
    }

private:
    int listening_ = -1;
    int taken_[2] = {-1, -1};
    std::vector<int> connections_;
    std::thread thread_;
    bool ready_ = false;
};

}  // namespace zr::test
