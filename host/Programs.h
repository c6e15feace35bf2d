#pragma once
// Starting another program file, in this program's place or as a child this
// program stays with to its end, and the last word to the user when the run
// returns to the operating system.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr {

// A program file looked up by name.
struct ProgramLookup {
    std::optional<std::string> path{};  // the file to start, when there is one
    std::string failure{};              // otherwise why not, in the host's terms ("no ZR.EXE in /home/u/dos")
    bool noFile = false;                // and that is because no file has the name at all
};

enum class StartOutcome {
    // The program ran in this program's place. On a real machine such a start
    // never comes back; a test double records it and reports the exit status the
    // started program would have ended the run with.
    Replaced,
    // The program runs as a child in a runner of its own (the DOS emulator's
    // window); waitForEnd() stays with it to its end.
    Running,
    // Nothing was started: the reason says why, and what to do.
    Refused,
    // The runner was to start and could not: the reason says why.
    RunnerFailed,
};

struct ProgramStart {
    StartOutcome outcome = StartOutcome::Refused;
    int exitStatus = 0;     // Replaced: the status the run ends with
    std::string failure{};  // Refused, RunnerFailed: why, in one line
    std::string runner{};   // Running: where the program runs ("DOSBox")
    bool inTerminal = false;  // Running: its screen is shown in this program's terminal
};

// Why bytes of a job were dropped.
enum class JobCut {
    None,
    AtTheLimit,  // it reached the most a job holds (64 MiB)
    SpoolFull,   // the spool's file system ran low, or refused a write
};

// A print job of the program, as the user finds it.
struct PrintedJob {
    std::string file;                  // the job file, by its full name
    std::vector<std::string> lines{};  // what the print helper said of it: its PDF, where it was sent, what failed
    std::uint64_t dropped = 0;         // bytes of it that were dropped
    JobCut cut = JobCut::None;
    bool printed = true;               // given to the print helper (not when a signal stopped printing first)
};

// A signal, by its number and its name ("SIGTERM").
struct SignalSeen {
    int number = 0;
    std::string name{};
};

// How a program that ran in its runner came to its end, and what it left.
struct SupervisedEnd {
    std::string runner;                        // "DOSBox"
    std::optional<int> exitCode{};             // the program's own, as its system returned it; nothing when it did not end
    std::optional<int> runnerStatus{};         // the runner's exit status, when it exited
    std::optional<SignalSeen> runnerSignal{};  // the signal that ended the runner, when one did
    // A signal that reached this program while the runner ran: the runner was
    // ended because of it.
    std::optional<SignalSeen> signalReceived{};
    // The user ended the session from its menu in the terminal (Ctrl+] q): the
    // runner was closed then.
    bool leftFromMenu = false;
    // The program's screen was to be shown in the terminal, and the runner did not
    // answer on the screen's channel in time: it was closed.
    bool screenUnanswered = false;
    bool captured = true;               // the print capture was in place
    std::vector<PrintedJob> jobs{};     // in the order they were printed
    // Jobs that could not be stored: why, and where they are left (both empty
    // when every job was stored).
    std::string jobsNotStored{};
    std::string jobsLeftIn{};
    std::vector<std::string> jobsLeft{};  // their names there, in print order
    std::string log{};                    // the runner's log file; empty when it has none
    std::string logFailure{};             // why it has none
    std::optional<std::string> printer{}; // where the jobs were sent (ZR_PRINTER), when anywhere
    std::string printDirectory{};         // where the job files are
    std::string home{};                   // the user's home directory (HOME), to be shown as ~
    // The spool's file system ran low while the program printed: the resident
    // program was told to take no more, and how low it was.
    std::string spoolStopped{};
    // A signal came while the print helper ran: it was ended, and the jobs after
    // it were not given to it.
    bool printingStopped = false;
    // The jobs a run that was cut short left, collected by this one, and where
    // those that could not be stored are left (empty: nowhere).
    std::vector<PrintedJob> earlierJobs{};
    std::string earlierJobsLeftIn{};
};

class Programs {
public:
    virtual ~Programs() = default;
    // Looks the program file up in the current directory of the default drive
    // (name matched without regard to case, the exact spelling first). Gives the
    // path of a regular file that can be started: an executable file, or a DOS
    // program whatever its mode bits.
    virtual ProgramLookup find(const std::string& name) = 0;
    // Starts the program: in this program's place, or in its runner as a child.
    // The console has been handed back before.
    virtual ProgramStart start(const std::string& path) = 0;
    // After a start that is Running: waits for the runner to end (a signal that
    // would end this program ends the runner first), then collects what the
    // program printed and tidies up what the run made. A host whose starts are
    // never Running keeps this default.
    virtual SupervisedEnd waitForEnd() { return {}; }
    // One line for the user after the console was handed back: how the run goes
    // on (the main program runs in its runner's window) or how it ended.
    virtual void reportEnd(const std::string& line) = 0;
};

}  // namespace zr
