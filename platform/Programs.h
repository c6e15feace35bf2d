#pragma once
// Starting another program file in this program's place.
#include <optional>
#include <string>

namespace zr {

// What a start that came back says. On a real machine a start that works never
// comes back; a test double records the start and reports the exit status the
// started program would have ended the run with.
struct ProgramStart {
    bool started = false;  // the program ran in this program's place
    int exitStatus = 0;    // where it ran: the status the run ends with
    std::string reason{};  // where it did not: why, in one line
};

class Programs {
public:
    virtual ~Programs() = default;
    // Looks the program file up in the current directory of the default drive
    // (name matched without regard to case). Gives the path of a regular,
    // executable file, or nothing when there is none.
    virtual std::optional<std::string> find(const std::string& name) = 0;
    // Starts the program in this program's place. The console has been handed back
    // before.
    virtual ProgramStart replaceProcess(const std::string& path) = 0;
};

}  // namespace zr
