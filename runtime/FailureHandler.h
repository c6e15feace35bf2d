#pragma once

namespace zr {

// The one run-wide setting that says what a failure does. It only moves down this
// list as the run goes on (the screen handlers stay in force when they restart it).
enum class FailureHandler {
    None,
    UseDefaults,
    RestartScreen,
    ReportSaveFailure,
    LeaveScreen,
    EndQuietly,
};

}  // namespace zr
