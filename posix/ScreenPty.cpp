/*
 * Opens a pseudo-terminal pair, prepares both sides and keeps the other side's name for the
 * emulator's serial setting. serialSetting relies on that name, so open must have succeeded before
 * it is called.
 */
#include "posix/ScreenPty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>

#include <cerrno>
#include <cstring>

#include "dossession/ScreenFrames.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

// The present modes are read first because cfmakeraw alters only some of the fields.
bool makeRaw(int fd) {
    termios modes{};
    if (::tcgetattr(fd, &modes) != 0) return false;
    ::cfmakeraw(&modes);
    return ::tcsetattr(fd, TCSANOW, &modes) == 0;
}

// O_NONBLOCK is added to the status flags already set, while close-on-exec is a descriptor flag
// and needs its own call.
bool setFlags(int fd) {
    const int status = ::fcntl(fd, F_GETFL);
    return status >= 0 && ::fcntl(fd, F_SETFL, status | O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

}  // namespace

bool ScreenPty::open(std::string& failure) {
    int master = -1;
    int other = -1;
    if (::openpty(&master, &other, nullptr, nullptr, nullptr) != 0) {
        failure = std::string("no pseudo-terminal for its screen: ") + std::strerror(errno);
        return false;
    }
    master_ = FileDescriptor(master);
    other_ = FileDescriptor(other);
    char path[64] = {};
    if (!makeRaw(master) || !makeRaw(other) || !setFlags(master) || !setFlags(other) ||
        ::ttyname_r(other, path, sizeof path) != 0) {
        failure = std::string("the pseudo-terminal for its screen cannot be set up: ") + std::strerror(errno);
        return false;
    }
    const std::string devices = "/dev/";
    // Dropping the five characters of "/dev/" turns "/dev/pts/3" into "pts/3".
    name_ = std::string(path).substr(devices.size());
    return true;
}

std::string ScreenPty::serialSetting() const {
    return "serial" + std::to_string(frames::kChannelPort) + "=directserial realport:" + name_ +
           " irq:" + std::to_string(frames::kChannelIrq);
}

}  // namespace zr
