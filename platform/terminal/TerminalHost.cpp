#include "platform/terminal/TerminalHost.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/PosixClock.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/LinuxConsole.h"
#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/Terminfo.h"

namespace zr {

namespace {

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

bool localeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

struct TerminalHost::Parts {
    explicit Parts(TerminalHost& host)
        : display([&host] { host.handBack(); }), clock([&host] { host.flush(); }) {}

    TerminalDisplay display;
    std::unique_ptr<TerminalKeyboard> keyboard;
    PosixClock clock;
    SCREEN* screen = nullptr;
    std::string cursorNormal;  // terminfo Se
};

TerminalHost::TerminalHost() : parts_(std::make_unique<Parts>(*this)) {}

TerminalHost::~TerminalHost() {
    handBack();
    if (parts_->screen != nullptr) delscreen(parts_->screen);
    if (gActive == this) gActive = nullptr;
}

std::unique_ptr<TerminalHost> TerminalHost::open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    if (gActive != nullptr) {
        error = "the terminal is in use already";
        return nullptr;
    }
    std::setlocale(LC_ALL, "");
    std::unique_ptr<TerminalHost> host(new TerminalHost());
    if (!host->start(error)) return nullptr;
    return host;
}

bool TerminalHost::start(std::string& error) {
    termios shellModes{};
    if (tcgetattr(STDIN_FILENO, &shellModes) != 0) {
        error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
        return false;
    }
    // The handlers come first: curses installs its own only where it finds none.
    if (!SignalRelay::install(error)) return false;
    parts_->screen = newterm(nullptr, stdout, stdin);
    if (parts_->screen == nullptr) {
        SignalRelay::uninstall();
        const char* term = std::getenv("TERM");
        error = term == nullptr || *term == '\0' ? std::string("TERM is not set")
                                                 : std::string("unknown terminal type '") + term + "'";
        return false;
    }
    set_term(parts_->screen);
    live_ = true;
    gActive = this;
    static bool hooksRegistered = false;
    if (!hooksRegistered) {
        std::atexit(handBackAtExit);
        gPreviousTerminate = std::set_terminate(handBackOnTerminate);
        hooksRegistered = true;
    }

    // Keys are read from the input directly; curses only draws. cbreak keeps Ctrl+C
    // and Ctrl+Z as signals; nonl lets Enter arrive as CR.
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // Curses would cut an update short while input waits; every update is sent whole.
    typeahead(-1);
    curs_set(0);
    const bool colours = has_colors();
    if (colours) {
        start_color();
        use_default_colors();
    }

    const std::string shape = terminfoString("Ss");
    parts_->cursorNormal = withoutPadding(terminfoString("Se"));
    const std::string reset = withoutPadding(terminfoString("sgr0") + terminfoString("cnorm") + terminfoString("rmcup"));
    SignalRelay::armReset(shellModes, reset, parts_->cursorNormal + reset);

    const bool unicode = localeIsUtf8();
    parts_->display.attach(unicode, colours, shape);
    KeyDecoder decoder(unicode);
    addTerminfoKeys(decoder);
    // The Linux console sends Ctrl+Left as Left: the Ctrl key is asked of the console.
    if (isLinuxConsole(STDIN_FILENO, std::getenv("TERM")))
        decoder.setModifierProbe([] { return consoleModifiers(STDIN_FILENO); });
    TerminalKeyboard::Hooks hooks;
    hooks.beforeWait = [this] { flush(); };
    hooks.onWake = [this] {
        SignalRelay::drainWake();
        flush();
    };
    hooks.onHangUp = [this] { hangUp(); };
    parts_->keyboard = std::make_unique<TerminalKeyboard>(std::move(decoder), TerminalKeyboard::escapeDelayFromEnvironment(),
                                                          STDIN_FILENO, std::move(hooks));
    redrawForSize();
    return true;
}

Display& TerminalHost::display() { return parts_->display; }
KeyboardDevice& TerminalHost::keyboard() { return *parts_->keyboard; }
Clock& TerminalHost::clock() { return parts_->clock; }

void TerminalHost::flush() {
    if (!live_) return;
    service();
    parts_->display.flush();
    if (parts_->display.cursorShaped()) SignalRelay::noteCursorShaped();
}

void TerminalHost::service() {
    if (SignalRelay::takeSuspend()) suspend();
    if (SignalRelay::takeContinue()) {
        // Continued after a stop by someone else: the modes may have been changed.
        reset_prog_mode();
        redrawForSize();
    }
    if (SignalRelay::takeResize()) redrawForSize();
}

void TerminalHost::redrawForSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    parts_->display.redrawAll(LINES, COLS);
}

void TerminalHost::suspend() {
    endwin();
    if (parts_->display.cursorShaped()) writeToTerminal(parts_->cursorNormal);
    SignalRelay::stopSelf();
    // Continued: the next update takes the terminal again and draws everything.
    SignalRelay::takeContinue();
    redrawForSize();
}

void TerminalHost::handBack() {
    if (!live_) return;
    parts_->display.flush();
    live_ = false;
    endwin();
    if (parts_->display.cursorShaped()) writeToTerminal(parts_->cursorNormal);
    SignalRelay::disarmReset();
    SignalRelay::uninstall();
}

void TerminalHost::hangUp() {
    handBack();
    std::_Exit(128 + SIGHUP);
}

}  // namespace zr
