#include "main/RunSequence.h"

#include "main/ExitStatus.h"
#include "main/HandOff.h"
#include "main/Loading.h"
#include "main/SaveFailureReport.h"
#include "main/StartUp.h"
#include "screen/EditSequence.h"

namespace zr {

namespace {

// The places at which the run is entered: its start, and where the failure
// handlers go on with it.
enum class Stage {
    StartUp,
    Loading,
    UseDefaults,
    ConfigScreenStep,
    StartMainProgram,
    ReportSaveFailure,
    EndQuietly,
};

struct Next {
    Stage stage;
    bool ended = false;
    int exitStatus = 0;
};

Next goTo(Stage stage) { return {stage}; }
Next endWith(int exitStatus) { return {Stage::StartUp, true, exitStatus}; }

// Where each handler goes on with the run.
struct HandlerEntry {
    FailureHandler handler;
    Stage stage;
};

constexpr HandlerEntry kHandlerStages[] = {
    {FailureHandler::UseDefaults, Stage::UseDefaults},
    {FailureHandler::RestartScreen, Stage::ConfigScreenStep},
    {FailureHandler::ReportSaveFailure, Stage::ReportSaveFailure},
    {FailureHandler::LeaveScreen, Stage::StartMainProgram},
    {FailureHandler::EndQuietly, Stage::EndQuietly},
};

Stage stageOf(FailureHandler handler) {
    for (const auto& entry : kHandlerStages)
        if (entry.handler == handler) return entry.stage;
    return Stage::EndQuietly;
}

Next enter(Run& run, Stage stage) {
    RunState& state = run.state;
    switch (stage) {
    case Stage::StartUp:
        startUp(run);
        if (!selectDataDrive(run)) return endWith(endRun(run, kExitDone));
        return goTo(Stage::Loading);
    case Stage::Loading:
        loadConfig(run);
        return goTo(Stage::ConfigScreenStep);
    case Stage::UseDefaults:
        useDefaults(run);
        return goTo(Stage::ConfigScreenStep);
    case Stage::ConfigScreenStep:
        // UseDefaults and RestartScreen have handled their failure once they go on
        // with the configuration screen step.
        state.failureBeingHandled.reset();
        runConfigScreen(run);
        return goTo(Stage::StartMainProgram);
    case Stage::StartMainProgram:
        state.failureBeingHandled.reset();
        return endWith(startMainProgram(run));
    case Stage::ReportSaveFailure:
        return endWith(reportSaveFailure(run));
    case Stage::EndQuietly:
        return endWith(
            endRun(run, state.configSaved ? kExitSavedNoMainProgram : kExitMainProgramNotStarted));
    }
    return endWith(endRun(run, kExitUnhandledFailure));
}

}  // namespace

int runUtility(Run& run) {
    run.screen.prepare();
    run.startWidth = run.screen.width();
    Stage stage = Stage::StartUp;
    for (;;) {
        try {
            const Next next = enter(run, stage);
            if (next.ended) return next.exitStatus;
            stage = next.stage;
        } catch (const Failure& failure) {
            RunState& state = run.state;
            if (state.handler == FailureHandler::None || state.failureBeingHandled)
                return endRun(run, kExitUnhandledFailure, &failure);
            state.failureBeingHandled = failure;
            stage = stageOf(state.handler);
        }
    }
}

}  // namespace zr
