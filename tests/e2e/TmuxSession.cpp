#include "tests/e2e/TmuxSession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zr::e2e {

namespace fs = std::filesystem;

namespace {

constexpr auto kPollInterval = 20ms;

// The environment for tmux: ours without TMUX (the tests may run inside tmux).
std::vector<std::string> cleanEnvironment() {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "TMUX=", 5) == 0 || std::strncmp(*e, "TMUX_PANE=", 10) == 0) continue;
        result.emplace_back(*e);
    }
    return result;
}


}  // namespace

std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        if (c == '\'')
            result += "'\\''";
        else
            result += c;
    }
    return result + "'";
}

std::string trimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

CommandResult runCommand(const std::vector<std::string>& argv) {
    CommandResult result;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env = cleanEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        result.output = std::string("cannot run ") + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

bool tmuxAvailable() { return runCommand({"tmux", "-V"}).status == 0; }

bool terminfoExists(const std::string& term) { return runCommand({"infocmp", term}).status == 0; }

std::string preferredTerminalType() {
    static const std::string type = terminfoExists("tmux-256color") ? "tmux-256color" : "screen";
    return type;
}

TmuxSession::TmuxSession() : TmuxSession(Options{}) {}

TmuxSession::TmuxSession(Options options) : options_(std::move(options)) {
    if (options_.term.empty()) options_.term = preferredTerminalType();
    std::string pattern = (fs::temp_directory_path() / "zr-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        base_ = pattern;
        work_ = base_ / "work";
        socketPath_ = (base_ / "tmux").string();
        fs::create_directories(work_);
    }
}

TmuxSession::~TmuxSession() {
    // The server, also one whose session failed to start.
    std::error_code ignored;
    if (!socketPath_.empty() && fs::exists(socketPath_, ignored)) tmux({"kill-server"});
    if (alive_ >= 0) close(alive_);
    if (!base_.empty()) fs::remove_all(base_, ignored);
}

std::string TmuxSession::binary() {
    const char* value = std::getenv("ZRCONFIG_BINARY");
    return value != nullptr ? value : "";
}

CommandResult TmuxSession::tmux(std::vector<std::string> arguments) {
    std::vector<std::string> argv = {"tmux", "-S", socketPath_, "-f", "/dev/null"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runCommand(argv);
}

bool TmuxSession::start() {
    if (base_.empty()) {
        error_ = "no scratch directory";
        return false;
    }
    const std::string program = binary();
    if (program.empty()) {
        error_ = "ZRCONFIG_BINARY is not set";
        return false;
    }
    const auto file = [this](const char* name) { return shellQuoted((base_ / name).string()); };
    // This process holds a lock while the session lives; a job of the server waits
    // for it and ends the server, so that no server outlives a test that dies
    // before it could end it.
    alive_ = open((base_ / "alive").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (alive_ < 0 || flock(alive_, LOCK_EX) != 0) {
        error_ = std::string("cannot lock ") + (base_ / "alive").string() + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream script;
    script << "cd " << shellQuoted(work_.string()) << " || exit 99\n";
    script << "export TERM=" << shellQuoted(options_.term) << " LC_ALL=C.UTF-8\n";
    script << "unset ESCDELAY\n";
    for (const auto& [name, value] : options_.environment) script << "export " << name << "=" << shellQuoted(value) << "\n";
    // Ctrl+C reaches the whole foreground group, this shell too: it must live on
    // to record the end. (A trap, not an ignore, so that the program starts with
    // the signal at its default.)
    script << "trap : INT QUIT\n";
    if (options_.jobControl) script << "set -m\n";
    script << "stty -g > " << file("stty-before") << "\n";
    // The inner shell records its pid and becomes the program.
    script << "sh -c 'echo $$ > \"$1\"; eval \"$3\"; exec \"$2\"' sh " << file("pid") << " " << shellQuoted(program)
           << " " << shellQuoted(options_.programPrelude) << "\n";
    script << "status=$?\n";
    // 148: stopped by SIGTSTP.
    if (options_.jobControl)
        script << "while [ $status -eq 148 ]; do IFS= read -r line; printf '%s\\n' \"$line\" >> "
               << file("shell-lines") << "; fg; status=$?; done\n";
    script << "stty -g > " << file("stty-after") << "\n";
    script << "echo $status > " << file("status.tmp") << " && mv " << file("status.tmp") << " " << file("status") << "\n";
    script << "exec sleep 100000\n";
    {
        std::ofstream out(base_ / "run.sh");
        out << script.str();
    }
    std::vector<std::string> arguments;
    // Set as the server starts, before the program can write anything.
    if (!options_.alternateScreen) arguments = {"start-server", ";", "set-option", "-wg", "alternate-screen", "off", ";"};
    const std::vector<std::string> newSession = {"new-session", "-d", "-x", std::to_string(options_.width), "-y",
                                                 std::to_string(options_.height), "-s", "zr",
                                                 "sh " + shellQuoted((base_ / "run.sh").string()),
                                                 ";", "run-shell", "-b",
                                                 "flock " + file("alive") + " true; tmux -S " +
                                                     shellQuoted(socketPath_) + " kill-server >/dev/null 2>&1"};
    arguments.insert(arguments.end(), newSession.begin(), newSession.end());
    const CommandResult result = tmux(arguments);
    if (result.status != 0) {
        error_ = "tmux new-session failed: " + result.output;
        return false;
    }
    started_ = true;
    // The window keeps its size whatever clients come and go.
    tmux({"set-option", "-t", "zr", "window-size", "manual"});
    return true;
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", "zr"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

bool TmuxSession::pressUntil(const std::vector<std::string>& keys, const std::function<bool()>& done, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        sendKeys(keys);
        const auto end = std::chrono::steady_clock::now() + 1500ms;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    return done();
}

void TmuxSession::sendText(const std::string& text) { tmux({"send-keys", "-t", "zr", "-l", text}); }

std::vector<std::string> TmuxSession::screen() {
    const CommandResult result = tmux({"capture-pane", "-p", "-t", "zr"});
    std::vector<std::string> rows;
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) rows.push_back(trimRight(line));
    rows.resize(static_cast<std::size_t>(options_.height));
    return rows;
}

std::string TmuxSession::colouredRow(int n) {
    const std::string line = std::to_string(n);
    return tmux({"capture-pane", "-e", "-p", "-t", "zr", "-S", line, "-E", line}).output;
}

std::string TmuxSession::row(int n) {
    const auto rows = screen();
    if (n < 1 || n > static_cast<int>(rows.size())) return {};
    std::string text = rows[static_cast<std::size_t>(n - 1)];
    // Pad by characters, not bytes: count the UTF-8 lead bytes.
    int shown = 0;
    for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
    if (shown < options_.width) text.append(static_cast<std::size_t>(options_.width - shown), ' ');
    return text;
}

PaneState TmuxSession::paneState() {
    const CommandResult result =
        tmux({"display-message", "-p", "-t", "zr", "#{cursor_y} #{cursor_x} #{cursor_flag} #{alternate_on}"});
    PaneState state;
    std::istringstream in(result.output);
    int visible = 0;
    int alternate = 0;
    in >> state.cursorRow >> state.cursorColumn >> visible >> alternate;
    state.cursorRow += 1;
    state.cursorColumn += 1;
    state.cursorVisible = visible != 0;
    state.alternateScreen = alternate != 0;
    return state;
}

std::string TmuxSession::dump() {
    std::string text;
    int n = 1;
    for (const std::string& r : screen()) {
        text += (n < 10 ? " " : "") + std::to_string(n) + "|" + r + "\n";
        ++n;
    }
    return text;
}

bool TmuxSession::waitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
                          std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition(screen())) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds deadline) {
    return waitFor(
        [&](const std::vector<std::string>& rows) {
            for (const std::string& r : rows)
                if (r.find(text) != std::string::npos) return true;
            return false;
        },
        deadline);
}

bool TmuxSession::waitForTextAt(int n, int c, const std::string& text, std::chrono::milliseconds deadline) {
    return waitFor(
        [&](const std::vector<std::string>& rows) {
            if (n < 1 || n > static_cast<int>(rows.size())) return false;
            std::string r = rows[static_cast<std::size_t>(n - 1)];
            r.resize(std::max(r.size(), static_cast<std::size_t>(c - 1) + text.size()), ' ');
            return r.compare(static_cast<std::size_t>(c - 1), text.size(), text) == 0;
        },
        deadline);
}

std::string TmuxSession::joinedText() { return tmux({"capture-pane", "-p", "-J", "-S", "-", "-t", "zr"}).output; }

bool TmuxSession::waitForJoinedText(const std::string& text, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (joinedText().find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const std::string status = readFile("status");
        if (!status.empty()) return std::atoi(status.c_str());
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool TmuxSession::running() const { return started_ && readFile("status").empty(); }

std::string TmuxSession::shellLines() const { return readFile("shell-lines"); }

std::string TmuxSession::sttyBefore() const { return trimRight(readFile("stty-before")); }
std::string TmuxSession::sttyAfter() const { return trimRight(readFile("stty-after")); }

void TmuxSession::recordOutput() {
    tmux({"pipe-pane", "-o", "-t", "zr", "cat >> " + shellQuoted((base_ / "output").string())});
}

std::string TmuxSession::recordedOutput() const { return readFile("output"); }

void TmuxSession::clearRecordedOutput() { std::ofstream(base_ / "output", std::ios::trunc).flush(); }

void TmuxSession::resize(int width, int height) {
    options_.width = width;
    options_.height = height;
    tmux({"resize-window", "-t", "zr", "-x", std::to_string(width), "-y", std::to_string(height)});
}

void TmuxSession::signalProgram(int signal) {
    const std::string pid = readFile("pid");
    if (!pid.empty()) kill(static_cast<pid_t>(std::atoi(pid.c_str())), signal);
}

int TmuxSession::programPid() const { return std::atoi(readFile("pid").c_str()); }

int TmuxSession::bytesWaiting() {
    const std::string tty = trimRight(tmux({"display-message", "-p", "-t", "zr", "#{pane_tty}"}).output);
    const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    int waiting = -1;
    if (ioctl(fd, FIONREAD, &waiting) != 0) waiting = -1;
    close(fd);
    return waiting;
}

bool TmuxSession::waitUntilReading(std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const std::string pid = trimRight(readFile("pid"));
        if (!pid.empty()) {
            // The first field is the number of the system call the process is blocked
            // in; "running" while it is not blocked.
            std::ifstream in("/proc/" + pid + "/syscall");
            std::string first;
            if (in >> first && !first.empty() && first[0] >= '0' && first[0] <= '9') {
                const long call = std::strtol(first.c_str(), nullptr, 10);
#ifdef SYS_poll
                if (call == SYS_poll) return true;
#endif
#ifdef SYS_ppoll
                if (call == SYS_ppoll) return true;
#endif
            }
        }
        if (!running() || std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(1ms);
    }
}

void TmuxSession::settle() { std::this_thread::sleep_for(150ms); }

std::string TmuxSession::readFile(const std::string& name) const {
    std::ifstream in(base_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace zr::e2e
