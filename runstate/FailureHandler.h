#pragma once
// The failure handler in force: the one run-wide setting that says where the run
// goes on after a failure. The stages set it as the run moves on (loading, the
// save, the hand-off); the main sequence's one dispatch point reads it
// (main/RunSequence.cpp, where each handler names the stage it goes on at).

namespace zr {

// It only moves down this list as the run goes on (the screen handlers stay in
// force when they restart it).
enum class FailureHandler {
    None,
    UseDefaults,
    RestartScreen,
    ReportSaveFailure,
    LeaveScreen,
    EndQuietly,
};

}  // namespace zr
