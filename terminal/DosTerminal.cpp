#include "terminal/DosTerminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "posix/FileDescriptor.h"
#include "terminal/KeyDecoder.h"
#include "terminal/TerminalDisplay.h"
#include "terminal/TerminalGrid.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalSize.h"
#include "terminal/TerminalWriter.h"
#include "terminal/Terminfo.h"
#include "terminal/TtyModes.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInputFd = 0;
constexpr int kOutputFd = 1;
constexpr std::uint8_t kMenuAttribute = 0x70;
// The mirror's frames of one compare are drawn in one write when its update
// frame says they are whole; frames that came without one are drawn this long
// after the first of them.
constexpr std::chrono::milliseconds kLongestUndrawn{150};
// How often the caller's work is done while DOSBox runs (ScreenRun::meanwhile).
constexpr std::chrono::milliseconds kWorkEvery{250};

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd ready{.fd = fd, .events = POLLOUT, .revents = 0};
            ::poll(&ready, 1, 100);
            continue;
        }
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

SessionTime sinceStart(Clock::time_point start) {
    return std::chrono::duration_cast<SessionTime>(Clock::now() - start);
}

// The DOS program's cursor as the terminal shows it; the BIOS keeps the shape in
// the 8 lines of a CGA cell, VGA programs may give 16.
CursorState cursorOf(const DosCursor& cursor) {
    int first = cursor.firstLine & 0x1F;
    int last = cursor.lastLine & 0x1F;
    if (last > 7) {
        first /= 2;
        last /= 2;
    }
    return {.row = cursor.row, .col = cursor.column, .visible = !cursor.hidden, .look = cursorLook(first, last)};
}

// Everything the terminal's side of one session holds.
class Session {
public:
    Session(const ScreenRun& run, const TerminalDescription& terminal, bool unicode)
        : run_(run),
          terminal_(terminal),
          writer_(terminal_, unicode),
          decoder_(unicode),
          escapeDelay_(TerminalInput::escapeDelayFromEnvironment()),
          started_(Clock::now()),
          size_(measured()),
          session_(SessionTime{0}, size_.rows, size_.columns) {
        addDescribedKeys(decoder_, terminal_);
        writer_.setTerminalSize(size_.rows, size_.columns);
        const char* term = std::getenv("TERM");
        advice_ = sizeAdviceFor(term ? term : "", std::getenv("TMUX") != nullptr, std::getenv("STY") != nullptr);
    }

    ScreenRunEnd loop();

private:
    TerminalSize measured() const {
        const TerminalSize size = terminalSizeOf(kOutputFd);
        return size.rows > 0 && size.columns > 0 ? size : kScreenSize;
    }
    void act(const SessionActions& actions, bool fromChannel = false);
    void drawIfDue();
    void closeEmulator();
    void draw();
    void drawScreen(std::string& out);
    void readInput();
    void readChannel();
    void takeSignals(int fd);
    void reap();
    int pollTimeout() const;
    void handBack();

    ScreenRun run_;
    const TerminalDescription& terminal_;
    TerminalWriter writer_;
    TerminalGrid grid_;
    KeyDecoder decoder_;
    std::chrono::milliseconds escapeDelay_;
    std::optional<Clock::time_point> escapeFrom_;
    Clock::time_point started_;
    TerminalSize size_;
    SizeAdvice advice_ = SizeAdvice::Window;
    ScreenSession session_;
    ChildEnd child_;
    bool ended_ = false;     // DOSBox has ended
    bool hungUp_ = false;    // the terminal is gone
    bool drawnNotice_ = false;
    std::optional<Clock::time_point> killAt_;  // SIGKILL then, where SIGTERM was not enough
    std::optional<Clock::time_point> undrawnSince_;  // frames came that are not drawn yet
    Clock::time_point nextWork_ = Clock::now();
};

void Session::closeEmulator() {
    if (ended_ || killAt_) return;
    ::kill(run_.emulator, SIGTERM);
    killAt_ = Clock::now() + kChildGrace;
}

void Session::act(const SessionActions& actions, bool fromChannel) {
    if (!actions.toChannel.empty() && !ended_) writeAll(run_.channel, actions.toChannel);
    if (actions.closeEmulator) closeEmulator();
    if (actions.redraw) draw();
    if (fromChannel && session_.undrawn() && !undrawnSince_) undrawnSince_ = Clock::now();
}

void Session::drawIfDue() {
    if (!undrawnSince_ || Clock::now() - *undrawnSince_ < kLongestUndrawn) return;
    act(session_.redrawn());
}

void Session::drawScreen(std::string& out) {
    const DosScreen& screen = session_.screen();
    if (grid_.rows() != screen.rows() || grid_.columns() != screen.columns())
        grid_.resize(screen.rows(), screen.columns());
    writer_.useDosColours(screen.blink());
    for (int row = 0; row < screen.rows(); ++row)
        for (int column = 0; column < screen.columns(); ++column) {
            const ScreenCell& cell = screen.cell(row, column);
            grid_.set(row, column, {cell.character, cell.attribute});
        }
    CursorState cursor = cursorOf(screen.cursor());
    if (session_.menuShown()) {
        const int last = screen.rows() - 1;
        const std::string line = menuLine(screen.columns());
        for (int column = 0; column < screen.columns(); ++column) {
            const char c = column < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column)] : ' ';
            grid_.set(last, column, {static_cast<std::uint8_t>(c), kMenuAttribute});
        }
        cursor = {.row = last, .col = std::min(static_cast<int>(line.size()), screen.columns() - 1), .visible = false};
    }
    if (drawnNotice_) writer_.forget();
    drawnNotice_ = false;
    writer_.frame(grid_, cursor, out);
}

void Session::draw() {
    undrawnSince_.reset();
    if (hungUp_) return;
    std::string out;
    const auto notice = [&](std::vector<std::string> lines) {
        if (session_.menuShown()) lines.push_back(menuLine(size_.columns));
        writer_.notice(lines, out);
        drawnNotice_ = true;
    };
    switch (session_.view()) {
    case SessionView::Nothing:
        if (session_.menuShown() || session_.state() == SessionState::Ended) notice({});
        break;
    case SessionView::Screen: drawScreen(out); break;
    case SessionView::SizeNotice: {
        const DosScreen& screen = session_.screen();
        notice(sizeNotice(size_, advice_, {screen.rows(), screen.columns()}, sizeNoticeKeys()));
        break;
    }
    case SessionView::GraphicsNote: notice({graphicsNote(session_.screen().mode().mode)}); break;
    }
    writeAll(kOutputFd, out);
}

void Session::readInput() {
    char buffer[4096];
    const ssize_t n = ::read(kInputFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        // The terminal is gone: as a hang-up, DOSBox is closed.
        hungUp_ = true;
        if (child_.received == 0) child_.received = SIGHUP;
        closeEmulator();
        return;
    }
    std::vector<Key> keys;
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys);
    escapeFrom_ = decoder_.pending() ? std::optional(Clock::now()) : std::nullopt;
    for (const Key& key : keys) act(session_.keyTyped(key, sinceStart(started_)));
}

void Session::readChannel() {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(run_.channel, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        act(session_.bytesArrived(std::string_view(buffer, static_cast<std::size_t>(n)), sinceStart(started_)),
            true);
        if (static_cast<std::size_t>(n) < sizeof buffer) return;
    }
}

void Session::reap() {
    if (ended_) return;
    // Seen to have ended first, and only then reaped, once nothing else of the run
    // may signal its process number.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(run_.emulator), &info, WEXITED | WNOWAIT | WNOHANG) != 0) {
        if (errno != EINTR) ended_ = true;  // not this process's child (any more)
        return;
    }
    if (info.si_pid != run_.emulator) return;
    if (run_.beforeReap) run_.beforeReap();
    int status = 0;
    const pid_t done = ::waitpid(run_.emulator, &status, 0);
    if (done != run_.emulator) {
        if (done < 0 && errno != EINTR) ended_ = true;  // not this process's child (any more)
        return;
    }
    ended_ = true;
    if (WIFSIGNALED(status))
        child_.signal = WTERMSIG(status);
    else
        child_.status = WEXITSTATUS(status);
}

void Session::takeSignals(int fd) {
    signalfd_siginfo info{};
    while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int signal = static_cast<int>(info.ssi_signo);
        if (signal == SIGCHLD) {
            reap();
        } else if (signal == SIGWINCH) {
            size_ = measured();
            writer_.setTerminalSize(size_.rows, size_.columns);
            writer_.forget();
            act(session_.terminalResized(size_.rows, size_.columns));
        } else if (run_.signals->ends(signal)) {
            if (child_.received == 0) {
                child_.received = signal;
                closeEmulator();
            } else {
                ::kill(run_.emulator, SIGKILL);
            }
        }
    }
}

int Session::pollTimeout() const {
    std::optional<Clock::time_point> next;
    const auto sooner = [&next](Clock::time_point at) {
        if (!next || at < *next) next = at;
    };
    if (const std::optional<SessionTime> deadline = session_.deadline()) sooner(started_ + *deadline);
    if (escapeFrom_) sooner(*escapeFrom_ + escapeDelay_);
    if (killAt_) sooner(*killAt_);
    if (undrawnSince_) sooner(*undrawnSince_ + kLongestUndrawn);
    if (run_.meanwhile) sooner(nextWork_);
    if (!next) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

void Session::handBack() {
    if (hungUp_) return;
    std::string out;
    if (session_.view() == SessionView::Screen && !session_.menuShown()) {
        const DosScreen& screen = session_.screen();
        writer_.finalFrame(grid_, cursorOf(screen.cursor()), out);
        (void)screen;
    }
    writer_.handBack(out);
    writeAll(kOutputFd, out);
}

ScreenRunEnd Session::loop() {
    sigset_t watched = run_.signals->held();
    sigaddset(&watched, SIGWINCH);
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &watched, &previous);
    const FileDescriptor signals(::signalfd(-1, &watched, SFD_NONBLOCK | SFD_CLOEXEC));
    while (!ended_) {
        pollfd fds[3] = {{.fd = hungUp_ ? -1 : kInputFd, .events = POLLIN, .revents = 0},
                         {.fd = run_.channel, .events = POLLIN, .revents = 0},
                         {.fd = signals.get(), .events = POLLIN, .revents = 0}};
        const int ready = ::poll(fds, 3, pollTimeout());
        if (ready < 0 && errno != EINTR) break;
        if (fds[1].revents & POLLIN) readChannel();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readInput();
        if (fds[2].revents & POLLIN) takeSignals(signals.get());
        reap();
        if (escapeFrom_ && Clock::now() >= *escapeFrom_ + escapeDelay_) {
            std::vector<Key> keys;
            decoder_.expire(keys);
            escapeFrom_.reset();
            for (const Key& key : keys) act(session_.keyTyped(key, sinceStart(started_)));
        }
        act(session_.timePassed(sinceStart(started_)));
        drawIfDue();
        if (run_.meanwhile && Clock::now() >= nextWork_) {
            run_.meanwhile();
            nextWork_ = Clock::now() + kWorkEvery;
        }
        if (killAt_ && Clock::now() >= *killAt_) {
            ::kill(run_.emulator, SIGKILL);
            killAt_.reset();
        }
    }
    // What the mirror sent before DOSBox ended is on the line still.
    readChannel();
    if (session_.undrawn()) act(session_.redrawn());
    session_.emulatorEnded();
    handBack();
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return {.child = child_, .ending = session_.ending()};
}

}  // namespace

ScreenRunEnd DosTerminal::run(const ScreenRun& run) {
    std::string error;
    const std::optional<TerminalDescription> terminal = describeTerminal(std::getenv("TERM"), error);
    TtyModes tty;
    if (!terminal || !tty.take(kInputFd)) return {.child = superviseChild(run.emulator, *run.signals)};
    // Ctrl+C, Ctrl+\ and Ctrl+Z are the DOS program's keys.
    termios modes = programModes(tty.shellModes());
    modes.c_lflag &= static_cast<tcflag_t>(~ISIG);
    ::tcsetattr(kInputFd, TCSANOW, &modes);
    Session session(run, *terminal, localeIsUtf8());
    const ScreenRunEnd end = session.loop();
    ::tcflush(kInputFd, TCIFLUSH);
    tty.giveBack();
    return end;
}

}  // namespace zr
