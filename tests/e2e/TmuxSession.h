#pragma once
// The program in a real terminal: a private tmux server per session (its socket in
// the session's own scratch directory, made with mkdtemp, and no configuration
// file), ended with the session or, where the test dies first, once the test's
// process is gone; one 80x25 window that runs the program named by ZRCONFIG_BINARY
// in a scratch directory of its own. The pane's shell records the terminal modes
// (stty -g) before and after the run and the program's exit status. Keys go in with
// send-keys; the screen comes back with capture-pane.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zr::e2e {

// The text in single quotes for sh, and the text without trailing blanks and line ends.
std::string shellQuoted(const std::string& text);
std::string trimRight(std::string text);

using namespace std::chrono_literals;

// A finished command: exit status and what it wrote (standard output and error).
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::vector<std::string>& argv);

// Whether tmux can be run here.
bool tmuxAvailable();
// TERM for the pane: tmux-256color where its terminfo entry exists, else screen.
std::string preferredTerminalType();
bool terminfoExists(const std::string& term);

struct PaneState {
    int cursorRow = 0;  // 1-based
    int cursorColumn = 0;
    bool cursorVisible = false;
    bool alternateScreen = false;
};

class TmuxSession {
public:
    struct Options {
        std::string term;  // empty: preferredTerminalType()
        int width = 80;
        int height = 25;
        std::vector<std::pair<std::string, std::string>> environment;  // extra settings
        // false: tmux ignores the program's switch to the alternate screen, so its last
        // frame stays on the pane after it has ended.
        bool alternateScreen = true;
        // Shell commands run just before the shell becomes the program (ulimit -f 0).
        std::string programPrelude;
        // The pane's shell runs the program as a job of its own (set -m), so that
        // Ctrl+Z stops it: the shell then reads one line from the terminal (see
        // shellLines()) and brings the program back with fg.
        bool jobControl = false;
    };

    TmuxSession();
    explicit TmuxSession(Options options);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The program from ZRCONFIG_BINARY (empty when it is not set).
    static std::string binary();

    // Starts the program. False (and a reason in lastError()) when tmux failed.
    bool start();
    const std::string& lastError() const { return error_; }

    // The directory the program runs in (its drives).
    const std::filesystem::path& workDirectory() const { return work_; }

    // Keys by tmux name ("E", "Enter", "Escape", "C-Left", "F1", "M-x").
    void sendKeys(const std::vector<std::string>& keys);
    // Sends the keys, and again while done() does not hold within a second or so: a
    // key that comes while the program flushes the keys typed ahead of a prompt is
    // thrown away on purpose, and the screen cannot show when that flush is over.
    bool pressUntil(const std::vector<std::string>& keys, const std::function<bool()>& done, int attempts = 4);
    // Text sent as it stands (send-keys -l), for example UTF-8 characters.
    void sendText(const std::string& text);

    // The 25 rows (height rows) of the pane, trailing blanks removed.
    std::vector<std::string> screen();
    // Row n (1-based), padded with blanks to the width.
    std::string row(int n);
    // Row n (0-based) as capture-pane -e gives it: the characters with the SGR
    // sequences of their attributes.
    std::string colouredRow(int n);
    PaneState paneState();
    // All rows joined, for failure messages.
    std::string dump();

    // Waits until the condition holds on the screen; false after the deadline.
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
                 std::chrono::milliseconds deadline = 5s);
    bool waitForText(const std::string& text, std::chrono::milliseconds deadline = 5s);
    // Waits until the text stands in row n from column c (1-based).
    bool waitForTextAt(int n, int c, const std::string& text, std::chrono::milliseconds deadline = 5s);
    // The pane's lines, those that scrolled off it included, with those the terminal
    // wrapped joined again (for lines longer than the width), and a wait for a text
    // in them.
    std::string joinedText();
    bool waitForJoinedText(const std::string& text, std::chrono::milliseconds deadline = 5s);

    // The exit status once the program has ended, or nothing after the deadline.
    std::optional<int> waitForExit(std::chrono::milliseconds deadline = 5s);
    // Whether the program is still running (its status is not written yet).
    bool running() const;

    // The lines the pane's shell read while the program was stopped (jobControl).
    std::string shellLines() const;

    // The terminal modes before the program started and after it ended.
    std::string sttyBefore() const;
    std::string sttyAfter() const;

    // From now on the bytes the program writes are recorded (tmux pipe-pane).
    void recordOutput();
    std::string recordedOutput() const;
    void clearRecordedOutput();

    void resize(int width, int height);
    // A signal to the program (its process is found by the pid the pane's shell records).
    void signalProgram(int signal);
    // The program's process id (0 before it started).
    int programPid() const;
    // How many bytes typed at the pane's terminal wait to be read (-1: unknown).
    int bytesWaiting();

    // Waits until the program is blocked waiting for input (its system call is poll,
    // from /proc/<pid>/syscall): after a prompt is on the screen, the keys typed
    // ahead are flushed by then and the next key counts. False after the deadline.
    bool waitUntilReading(std::chrono::milliseconds deadline = 5s);

    // Lets the program reach its wait for a key after the screen showed a prompt
    // (keys typed before that are flushed by the program on purpose).
    static void settle();

private:
    CommandResult tmux(std::vector<std::string> arguments);
    std::string readFile(const std::string& name) const;

    Options options_;
    std::string socketPath_;       // the server's socket, in base_
    int alive_ = -1;               // the lock held while the session lives
    std::filesystem::path base_;   // harness files
    std::filesystem::path work_;   // the program's current directory
    bool started_ = false;
    std::string error_;
};

}  // namespace zr::e2e
