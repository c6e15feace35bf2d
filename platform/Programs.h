#pragma once
// Starting another program file in this program's place, and the last word to the
// user when the run returns to the operating system without one.
#include <optional>
#include <string>

namespace zr {

// A program file looked up by name.
struct ProgramLookup {
    std::optional<std::string> path{};  // the file to start, when there is one
    std::string absence{};              // otherwise why not, in the host's terms ("no ZR.EXE in /home/u/dos")
};

// What a start that came back says. On a real machine a start that works never
// comes back; a test double records the start and reports the exit status the
// started program would have ended the run with.
struct ProgramStart {
    bool started = false;  // the program ran in this program's place
    int exitStatus = 0;    // where it ran: the status the run ends with
    std::string reason{};  // where it did not: why, and what to do, in one line
};

class Programs {
public:
    virtual ~Programs() = default;
    // Looks the program file up in the current directory of the default drive
    // (name matched without regard to case, the exact spelling first). Gives the
    // path of a regular file that can be started: an executable file, or a DOS
    // program whatever its mode bits.
    virtual ProgramLookup find(const std::string& name) = 0;
    // Starts the program in this program's place. The console has been handed back
    // before.
    virtual ProgramStart replaceProcess(const std::string& path) = 0;
    // One line for the user after the console was handed back: how the run ended
    // when no main program took its place.
    virtual void reportEnd(const std::string& line) = 0;
};

}  // namespace zr
