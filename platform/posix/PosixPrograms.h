#pragma once
// Program files in the current directory, started by replacing this process.
#include "platform/Programs.h"

namespace zr {

class PosixPrograms : public Programs {
public:
    std::optional<std::string> find(const std::string& name) override;
    // execv of the path, with no shell and no search path. Returns only when that
    // failed, with the reason.
    ProgramStart replaceProcess(const std::string& path) override;
};

}  // namespace zr
