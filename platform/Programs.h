#pragma once
// Starting another program file in this program's place.
#include <optional>
#include <string>

namespace zr {

class Programs {
public:
    virtual ~Programs() = default;
    // Looks the program file up in the current directory of the default drive
    // (name matched without regard to case). Gives the path of a regular,
    // executable file, or nothing when there is none.
    virtual std::optional<std::string> find(const std::string& name) = 0;
    // Starts the program in this program's place. The console has been handed back
    // before. Returns only when that did not happen (or on a test double, which
    // records the start): the exit status this program then ends with.
    virtual int replaceProcess(const std::string& path) = 0;
};

}  // namespace zr
