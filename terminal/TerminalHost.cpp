#include "terminal/TerminalHost.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "posix/PosixClock.h"
#include "terminal/LinuxConsole.h"
#include "terminal/TerminalDisplay.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalOutput.h"
#include "terminal/TerminalSignals.h"
#include "terminal/TerminalSize.h"
#include "terminal/TerminalWriter.h"
#include "terminal/Terminfo.h"
#include "terminal/TtyModes.h"

namespace zr {

namespace {

// Waits on the signal relay's wake-up pipe until a signal comes (the pipe is then
// emptied; what came stays noted in the relay's flags) or the deadline passes;
// false at the deadline.
bool waitForSignal(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd wake{SignalRelay::wakeFd(), POLLIN, 0};
    poll(&wake, 1, static_cast<int>(left));
    SignalRelay::drainWake();
    return true;
}

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
// The descriptors the terminal needs besides the three standard ones: one to read
// its description, two for the pipe that signals wake the keyboard with.
constexpr int kDescriptorsNeeded = 3;
// How long a terminal asked to grow has to do so.
constexpr std::chrono::milliseconds kResizeWait{500};

// The one host that owns the terminal, for the exit and terminate hooks.
TerminalHost* gActive = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

void handBackAtExit() {
    if (gActive != nullptr) gActive->handBack();
}

[[noreturn]] void handBackOnTerminate() {
    if (gActive != nullptr) gActive->handBack();
    if (gPreviousTerminate != nullptr) gPreviousTerminate();
    std::abort();
}

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Whether that many more descriptors can be opened now.
bool descriptorsFree(int count) {
    int opened[kDescriptorsNeeded];
    int n = 0;
    while (n < count) {
        const int fd = fcntl(kInputFd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) break;
        opened[n++] = fd;
    }
    for (int i = 0; i < n; ++i) close(opened[i]);
    return n == count;
}

std::string descriptorShortage() {
    rlimit limit{};
    std::string text = "too few file descriptors are free: the terminal needs " + std::to_string(kDescriptorsNeeded) +
                       " more";
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        text += " (the limit of open files, ulimit -n, is " + std::to_string(limit.rlim_cur) + ")";
    return text;
}

}  // namespace

// The display whose hand-back is the host's.
class TerminalHost::HostDisplay final : public TerminalDisplay {
public:
    explicit HostDisplay(TerminalHost& host) : host_(host) {}
    void handBack() override { host_.handBack(); }

private:
    TerminalHost& host_;
};

// The keyboard: the terminal's input; while the size notice hides the screen, only
// Escape comes through, the key the notice offers (it acts as on the screen).
class TerminalHost::HostKeyboard final : public KeyboardDevice {
public:
    explicit HostKeyboard(TerminalHost& host) : host_(host) {}
    void attach(std::unique_ptr<TerminalInput> input) { input_ = std::move(input); }

    bool keyWaiting() override {
        // A resize since the last look decides whether keys count.
        host_.service();
        if (input_->gather() == TerminalInput::Event::HungUp) host_.hangUp();
        if (host_.formHidden()) {
            // Other keys typed at the notice would act on a screen nobody sees.
            input_->discardAllBut(kNoticeKeyCode);
            takeBreak();
        }
        return input_->hasKey();
    }
    Key takeKey() override { return input_->takeKey(); }
    // Before a stop: the keys typed ahead of it are taken from the terminal, which
    // the shell would read them from while the program is stopped.
    void keepKeysTypedAhead() {
        if (input_ && input_->gather() == TerminalInput::Event::HungUp) host_.hangUp();
    }
    bool takeBreak() override {
        const bool typed = input_->takeTypedBreak();
        const bool signalled = SignalRelay::takeBreak();
        return (typed || signalled) && !host_.formHidden();
    }
    void waitForInput() override {
        host_.present();
        switch (input_->wait()) {
            case TerminalInput::Event::HungUp: host_.hangUp();
            case TerminalInput::Event::Signal: SignalRelay::drainWake(); break;
            case TerminalInput::Event::Ready: break;
        }
    }

private:
    TerminalHost& host_;
    std::unique_ptr<TerminalInput> input_;
};

// Real time; a pause first sends what is to be seen during it.
class TerminalHost::HostClock final : public Clock {
public:
    explicit HostClock(TerminalHost& host) : host_(host) {}
    void pause(const Delay& delay) override {
        host_.present();
        if (delay.endsOnBreak)
            host_.pauseUnlessBreak(delay.length);
        else
            clock_.pause(delay);
    }
    TimePoint now() override { return clock_.now(); }

private:
    TerminalHost& host_;
    PosixClock clock_;
};

struct TerminalHost::Parts {
    Parts(TerminalHost& host, TerminalDescription description, bool unicodeText)
        : terminal(std::move(description)),
          unicode(unicodeText),
          writer(terminal, unicode),
          display(host),
          keyboard(host),
          clock(host) {}

    TerminalDescription terminal;
    bool unicode;
    TerminalWriter writer;
    HostDisplay display;
    HostKeyboard keyboard;
    HostClock clock;
    TtyModes tty;
    TerminalSize size;
    // The size the window had before it was asked to grow, and the size it grew to:
    // given back at the end while the window still has the size it grew to.
    std::optional<TerminalSize> sizeBefore;
    TerminalSize sizeGrown;
    // While the window is waited for after the request: the size it had before.
    std::optional<TerminalSize> sizeAsked;
    bool noticeShown = false;
    SizeAdvice sizeAdvice = SizeAdvice::Window;
    std::string out;
};

TerminalHost::TerminalHost(TerminalDescription terminal, bool unicode)
    : parts_(std::make_unique<Parts>(*this, std::move(terminal), unicode)) {
    parts_->sizeAdvice = sizeAdviceFor(parts_->terminal.name, isSet(std::getenv("TMUX")), isSet(std::getenv("STY")));
}

TerminalHost::~TerminalHost() {
    handBack();
    if (gActive == this) gActive = nullptr;
}

std::unique_ptr<TerminalHost> TerminalHost::open(std::string& error) {
    if (!isatty(kInputFd) || !isatty(kOutputFd)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    if (gActive != nullptr) {
        error = "the terminal is in use already";
        return nullptr;
    }
    if (!descriptorsFree(kDescriptorsNeeded)) {
        error = descriptorShortage();
        return nullptr;
    }
    std::setlocale(LC_ALL, "");
    std::optional<TerminalDescription> terminal = describeTerminal(std::getenv("TERM"), error);
    if (!terminal) return nullptr;
    std::unique_ptr<TerminalHost> host(new TerminalHost(std::move(*terminal), localeIsUtf8()));
    if (!host->takeTerminal(error)) return nullptr;
    return host;
}

bool TerminalHost::takeTerminal(std::string& error) {
    if (!SignalRelay::install(error)) return false;
    {
        // A signal that ends the run waits until the hand-back it needs is armed, so
        // that from the moment the modes change it finds them to give back.
        const SignalRelay::Deferred deferred;
        if (!parts_->tty.take(kInputFd)) {
            error = std::string("cannot set the terminal modes: ") + std::strerror(errno);
            SignalRelay::uninstall();
            return false;
        }
        live_ = true;
        gActive = this;
        measure();
        armReset();
    }
    static bool hooksRegistered = false;
    if (!hooksRegistered) {
        std::atexit(handBackAtExit);
        gPreviousTerminate = std::set_terminate(handBackOnTerminate);
        hooksRegistered = true;
    }
    makeKeyboard();
    fitWindow();
    armReset();
    return true;
}

void TerminalHost::makeKeyboard() {
    KeyDecoder decoder(parts_->unicode);
    addDescribedKeys(decoder, parts_->terminal);
    // The Linux console sends Ctrl+Left as Left: the Ctrl key is asked of the console.
    if (isLinuxConsole(kInputFd, parts_->terminal.name.c_str()))
        decoder.setModifierProbe([] { return consoleModifiers(kInputFd); });
    parts_->keyboard.attach(std::make_unique<TerminalInput>(
        std::move(decoder), TerminalInput::escapeDelayFromEnvironment(), kInputFd, SignalRelay::wakeFd()));
}

void TerminalHost::fitWindow() {
    const TerminalSize before = parts_->size;
    // tmux and screen take no request, whatever terminal type they are given.
    const bool multiplexed = parts_->sizeAdvice == SizeAdvice::Tmux || parts_->sizeAdvice == SizeAdvice::Screen;
    if (holdsScreen(before) || !takesSizeRequests(parts_->terminal.name) || multiplexed) return;
    // Until the wait is over the terminal may still be growing: a signal that ends
    // the run meanwhile asks for the old size back, armed before the request goes.
    parts_->sizeAsked = before;
    armReset();
    send(sizeRequest(grownSize(before)));
    // The terminal says it has grown with a SIGWINCH.
    const auto deadline = std::chrono::steady_clock::now() + kResizeWait;
    while (waitForSignal(deadline)) {
        if (SignalRelay::takeResize()) {
            measure();
            if (holdsScreen(parts_->size)) break;
        }
    }
    parts_->sizeAsked.reset();
    if (parts_->size != before) {
        parts_->sizeBefore = before;
        parts_->sizeGrown = parts_->size;
    }
}

Display& TerminalHost::display() { return parts_->display; }
KeyboardDevice& TerminalHost::keyboard() { return parts_->keyboard; }
Clock& TerminalHost::clock() { return parts_->clock; }

bool TerminalHost::formHidden() const { return !holdsScreen(parts_->size); }

void TerminalHost::measure() {
    parts_->size = terminalSizeOf(kOutputFd);
    parts_->writer.setTerminalSize(parts_->size.rows, parts_->size.columns);
    parts_->writer.forget();
    parts_->noticeShown = false;
}

void TerminalHost::send(const std::string& bytes) {
    // A terminal that has gone takes nothing; the keyboard notices it is gone.
    writeAll(kOutputFd, bytes.data(), bytes.size(), kWaitAsLongAsItTakes);
}

void TerminalHost::present() {
    if (!live_) return;
    service();
    std::string& out = parts_->out;
    out.clear();
    const bool shaped = parts_->writer.shaped();
    const int usedRows = parts_->writer.usedRows();
    if (formHidden()) {
        if (!parts_->noticeShown) parts_->writer.notice(sizeNotice(parts_->size, parts_->sizeAdvice), out);
        parts_->noticeShown = true;
    } else {
        parts_->writer.frame(parts_->display.grid(), parts_->display.cursor(), out);
    }
    if (parts_->display.takeBell()) parts_->writer.bell(out);
    if (out.empty()) return;
    send(out);
    if (parts_->writer.shaped() != shaped || parts_->writer.usedRows() != usedRows) armReset();
}

void TerminalHost::service() {
    if (!live_) return;
    if (SignalRelay::takeSuspend()) suspend();
    if (SignalRelay::takeContinue()) {
        // Continued after a stop by someone else: the modes may have been changed.
        parts_->tty.retake();
        parts_->writer.forget();
        parts_->noticeShown = false;
    }
    if (SignalRelay::takeResize()) {
        measure();
        armReset();
    }
}

void TerminalHost::suspend() {
    parts_->keyboard.keepKeysTypedAhead();
    std::string bytes;
    parts_->writer.handBack(bytes);
    SignalRelay::disarmReset();
    send(bytes);
    parts_->tty.giveBack();
    SignalRelay::stopSelf();
    // Continued: the terminal is taken again and everything drawn anew.
    SignalRelay::takeContinue();
    parts_->tty.retake();
    measure();
    armReset();
}

std::string TerminalHost::sizeGivenBack() const {
    if (parts_->sizeAsked) return sizeRequest(*parts_->sizeAsked);
    if (!parts_->sizeBefore || parts_->size != parts_->sizeGrown) return {};
    return sizeRequest(*parts_->sizeBefore);
}

void TerminalHost::armReset() {
    SignalRelay::armReset(kInputFd, kOutputFd, parts_->tty.shellModes(),
                          parts_->writer.handBackBytes() + sizeGivenBack());
}

void TerminalHost::pauseUnlessBreak(std::chrono::microseconds length) {
    const auto deadline = std::chrono::steady_clock::now() + length;
    while (!SignalRelay::breakWaiting() && waitForSignal(deadline)) {
    }
}

void TerminalHost::handBack() {
    if (!live_) return;
    service();
    // The last frame and the hand-back in one write; the hand-back places the cursor.
    std::string bytes;
    if (formHidden()) {
        if (!parts_->noticeShown) parts_->writer.notice(sizeNotice(parts_->size, parts_->sizeAdvice), bytes);
    } else {
        parts_->writer.finalFrame(parts_->display.grid(), parts_->display.cursor(), bytes);
    }
    parts_->writer.handBack(bytes);
    bytes += sizeGivenBack();
    live_ = false;
    send(bytes);
    parts_->tty.giveBack();
    SignalRelay::disarmReset();
    SignalRelay::uninstall();
}

void TerminalHost::hangUp() {
    handBack();
    std::_Exit(128 + SIGHUP);
}

}  // namespace zr
