#include "tests/e2e/PtyProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace zr::e2e {

namespace {

using Clock = std::chrono::steady_clock;

std::string modesOf(const termios& t) {
    std::ostringstream out;
    out << std::hex << t.c_iflag << ':' << t.c_oflag << ':' << t.c_cflag << ':' << t.c_lflag;
    for (cc_t c : t.c_cc) out << ':' << static_cast<unsigned>(c);
    return out.str();
}

// The system call the process is blocked in, from /proc/<pid>/syscall (its first
// field), or -1 while it runs or when that cannot be read.
long currentSystemCall(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string first;
    if (!(in >> first) || first.empty() || first[0] < '0' || first[0] > '9') return -1;
    return std::strtol(first.c_str(), nullptr, 10);
}

bool isPoll(long call) {
#ifdef SYS_poll
    if (call == SYS_poll) return true;
#endif
#ifdef SYS_ppoll
    if (call == SYS_ppoll) return true;
#endif
    return false;
}

}  // namespace

PtyProgram::PtyProgram(Options options) : options_(std::move(options)) {}

PtyProgram::~PtyProgram() {
    if (pid_ > 0 && !ending_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) ::close(master_);
}

bool PtyProgram::start() {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options_.rows);
    size.ws_col = static_cast<unsigned short>(options_.columns);
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return false;
    termios modes{};
    if (::tcgetattr(slave, &modes) == 0) modesAtStart_ = modesOf(modes);

    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(slave);
        return false;
    }
    if (pid_ == 0) {
        ::close(master_);
        if (::login_tty(slave) != 0) ::_exit(126);
        // Nothing of the test's own is left open, so that a descriptor limit counts
        // only the program's descriptors.
        ::close_range(3, ~0u, 0);
        if (::chdir(options_.directory.c_str()) != 0) ::_exit(126);
        if (options_.nonBlocking) ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        for (const auto& [resource, value] : options_.limits) {
            const rlimit limit{value, value};
            if (::setrlimit(resource, &limit) != 0) ::_exit(126);
        }
        if (options_.term.empty())
            ::unsetenv("TERM");
        else
            ::setenv("TERM", options_.term.c_str(), 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        ::unsetenv("LC_ALL");
        ::unsetenv("ESCDELAY");  // the program's own Escape wait
        // Not inside the test's own tmux or screen, whatever runs the tests.
        ::unsetenv("TMUX");
        ::unsetenv("STY");
        for (char letter = 'A'; letter <= 'Z'; ++letter) ::unsetenv((std::string("ZR_DRIVE_") + letter).c_str());
        for (const auto& [name, value] : options_.environment) ::setenv(name.c_str(), value.c_str(), 1);
        ::execl(options_.binary.c_str(), options_.binary.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(slave);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    lastOutputAt_ = Clock::now();
    return true;
}

void PtyProgram::type(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                drain(std::chrono::milliseconds(1));
                continue;
            }
            return;  // the program has gone
        }
        done += static_cast<std::size_t>(n);
    }
}

void PtyProgram::drain(std::chrono::milliseconds wait) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<std::size_t>(n));
            lastOutputAt_ = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // nothing more for now (EAGAIN), or the terminal was closed (EIO)
    }
}

const std::string& PtyProgram::output() {
    drain(std::chrono::milliseconds(0));
    return output_;
}

namespace {

long writeCallsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/io");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("syscw:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

long PtyProgram::writeCalls() const { return ending_ ? writeCallsAtEnd_ : writeCallsOf(pid_); }

bool PtyProgram::running() {
    if (ending_) return false;
    // An ended program's counts are read before it is reaped.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_)
        return true;
    writeCallsAtEnd_ = writeCallsOf(pid_);
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done != pid_) return true;
    drain(std::chrono::milliseconds(0));
    ending_ = WIFEXITED(status) ? Ending{true, WEXITSTATUS(status)} : Ending{false, WTERMSIG(status)};
    return false;
}

bool PtyProgram::waitForOutput(const std::string& text, std::size_t from, std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    for (;;) {
        drain(std::chrono::milliseconds(1));
        if (output_.size() > from && output_.find(text, from) != std::string::npos) return true;
        if (!running() || Clock::now() > end) return output_.find(text, from) != std::string::npos;
    }
}

bool PtyProgram::waitUntilReading(std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    while (running() && Clock::now() < end) {
        drain(std::chrono::milliseconds(0));
        if (isPoll(currentSystemCall(pid_))) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

std::size_t PtyProgram::waitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    const std::size_t before = output_.size();
    const auto end = Clock::now() + limit;
    for (;;) {
        const auto since = Clock::now();
        const std::size_t size = output_.size();
        drain(quiet);
        if (output_.size() == size && Clock::now() - since >= quiet) break;
        if (!running() || Clock::now() > end) break;
    }
    return output_.size() - before;
}

void PtyProgram::signal(int number) {
    if (!ending_) ::kill(pid_, number);
}

void PtyProgram::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtyProgram::systemCall() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/syscall");
    std::string line;
    std::getline(in, line);
    return line;
}

std::optional<PtyProgram::Ending> PtyProgram::waitForEnd(std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    while (running()) {
        if (Clock::now() > end) return std::nullopt;
        drain(std::chrono::milliseconds(1));
    }
    return ending_;
}

std::string PtyProgram::modesNow() const {
    termios modes{};
    if (::tcgetattr(master_, &modes) != 0) return {};
    return modesOf(modes);
}

}  // namespace zr::e2e
