#pragma once
// Program starts, recorded instead of made.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Programs.h"

namespace zr::test {

class RecordingPrograms : public Programs {
public:
    // Program files present in the current directory of the default drive.
    std::map<std::string, std::string> files;  // upper-case name -> path
    std::string directory = "/home/u/dos";     // the current directory, as absences name it
    int statusWhenStarted = 0;                 // the status the started program ends with
    std::string refusal;                       // when not empty: the start fails so
    bool runnerFails = false;                  // with a refusal: the runner could not start
    // When set: the program runs in its runner (DOSBox), and ends so.
    std::optional<SupervisedEnd> supervised;
    std::vector<std::string> started;
    int waits = 0;                             // calls of waitForEnd
    std::vector<std::string> endLines;         // what reportEnd was given, in order
    std::function<void()> onStart;             // e.g. to look at the console then
    std::function<void()> onReport;            // likewise when a line is reported

    ProgramLookup find(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return {.failure = "no " + name + " in " + directory, .noFile = true};
        return {.path = it->second};
    }
    ProgramStart start(const std::string& path) override {
        if (!refusal.empty())
            return {.outcome = runnerFails ? StartOutcome::RunnerFailed : StartOutcome::Refused, .failure = refusal};
        started.push_back(path);
        if (onStart) onStart();
        if (supervised) return {.outcome = StartOutcome::Running, .runner = supervised->runner};
        return {.outcome = StartOutcome::Replaced, .exitStatus = statusWhenStarted};
    }
    SupervisedEnd waitForEnd() override {
        ++waits;
        return supervised.value_or(SupervisedEnd{});
    }
    void reportEnd(const std::string& line) override {
        endLines.push_back(line);
        if (onReport) onReport();
    }
};

}  // namespace zr::test
