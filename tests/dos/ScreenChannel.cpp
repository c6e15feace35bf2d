/*
 * Mirrors a DOS screen from frames received over a pseudo-terminal. serialSetting() names the
 * terminal's far end for the session's serial port, while readUntil() reads the near end, has
 * reader_ cut the bytes into frames and applies them to screen_. row() and shows() read nothing
 * themselves; they see only what readUntil() has applied so far.
 */
#include "tests/dos/ScreenChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <variant>

#include "dossession/ScreenFrames.h"

namespace zr::dos {

RawPty::RawPty() {
    if (::openpty(&master_, &other_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    // Raw mode stops the terminal layer from echoing or translating bytes, which would damage
    // binary frames. Close-on-exec keeps both ends out of programs started later.
    for (int fd : {master_, other_}) {
        termios modes{};
        ::tcgetattr(fd, &modes);
        ::cfmakeraw(&modes);
        ::tcsetattr(fd, TCSANOW, &modes);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    const std::string path = ::ttyname(other_);
    // The setting wants the name without its directory: "/dev/pts/5" becomes "pts/5".
    name_ = path.substr(std::string("/dev/").size());
}

RawPty::~RawPty() {
    ::close(master_);
    ::close(other_);
}

std::string RawPty::read(std::chrono::milliseconds limit) {
    pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
    // A timeout and a failed poll both give an empty string, so readUntil() simply checks its
    // deadline again.
    if (::poll(&ready, 1, static_cast<int>(limit.count())) <= 0) return {};
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

void RawPty::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("writing to the pseudo-terminal failed");
        done += static_cast<std::size_t>(n);
    }
}

std::string ScreenChannel::serialSetting() const {
    return "serial" + std::to_string(frames::kChannelPort) + "=directserial realport:" + pty_.name() +
           " irq:" + std::to_string(frames::kChannelIrq);
}

bool ScreenChannel::readUntil(const std::function<bool(const ScreenChannel&)>& done,
                              std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done(*this)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Also keeps a negative time from reaching poll(), which would then wait without limit.
        if (left.count() <= 0) return false;
        const FrameBatch batch = reader_.feed(pty_.read(left));
        badFrames_ += batch.badFrames;
        for (const MirrorFrame& frame : batch.frames) {
            const DosScreen::Change change = screen_.apply(frame);
            // Mode changes are kept as events although they also alter the screen; other frames
            // that alter it are not.
            if (change == DosScreen::Change::Nothing || change == DosScreen::Change::Mode) events_.push_back(frame);
        }
    }
    return true;
}

std::string ScreenChannel::row(int row) const {
    std::string text;
    if (row >= screen_.rows()) return text;
    for (int column = 0; column < screen_.columns(); ++column)
        text += static_cast<char>(screen_.cell(row, column).character);
    return text;
}

bool ScreenChannel::shows(const std::string& text) const {
    // Searches row by row, so text that wraps onto the next row is not found.
    for (int r = 0; r < screen_.rows(); ++r)
        if (row(r).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace zr::dos
