#pragma once
// Program starts, recorded instead of made.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Programs.h"

namespace zr::test {

class RecordingPrograms : public Programs {
public:
    // Program files present in the current directory of the default drive.
    std::map<std::string, std::string> files;  // upper-case name -> path
    int statusWhenStarted = 0;                 // the status the started program ends with
    std::string refusal;                       // when not empty: the start fails so
    std::vector<std::string> started;
    std::function<void()> onStart;             // e.g. to look at the console then

    std::optional<std::string> find(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    ProgramStart replaceProcess(const std::string& path) override {
        if (!refusal.empty()) return {.reason = refusal};
        started.push_back(path);
        if (onStart) onStart();
        return {.started = true, .exitStatus = statusWhenStarted};
    }
};

}  // namespace zr::test
