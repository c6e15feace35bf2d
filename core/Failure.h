#pragma once
// A failure of the run: raised as an exception that abandons the work in progress
// and is caught at the one dispatch point of the run, which runs the failure
// handler in force. The location number names the step of saving that failed (0
// where no location applies).
#include <exception>
#include <string>
#include <utility>

#include "core/FailureCode.h"

namespace zr {

class Failure : public std::exception {
public:
    explicit Failure(FailureCode code, int location = 0, std::string detail = {})
        : code_(code), location_(location), detail_(std::move(detail)) {}
    FailureCode code() const { return code_; }
    int codeNumber() const { return static_cast<int>(code_); }
    int location() const { return location_; }
    void setLocation(int location) { location_ = location; }
    // What the host said of the failure beyond its code, for the messages on
    // standard error (empty where there is nothing more to say); the screen shows
    // the code alone.
    const std::string& detail() const { return detail_; }
    const char* what() const noexcept override;

private:
    FailureCode code_;
    int location_;
    std::string detail_;
};

// The failure as every message on standard error names it: "error 71 (Disk not
// Ready)", the code and the system's own message for it, and what the host said
// beyond the code where it said more ("error 70 (Disk Write Protect): permission
// denied").
std::string failureText(const Failure& failure);

[[noreturn]] inline void raiseFailure(FailureCode code) { throw Failure(code); }

// Runs body; a failure raised inside it carries the given location number.
template <typename Body>
void atLocation(int location, Body&& body) {
    try {
        body();
    } catch (Failure& failure) {
        failure.setLocation(location);
        throw;
    }
}

}  // namespace zr
