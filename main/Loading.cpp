#include "main/Loading.h"

#include "config/ConfigFile.h"
#include "config/Defaults.h"
#include "main/Texts.h"

namespace zr {

void loadConfig(Run& run) {
    RunState& state = run.state;
    run.screen.clearScreen();
    configfile::close(run.files);
    state.handler = FailureHandler::UseDefaults;
    // A file that cannot be opened is there all the same, unless the drive has no
    // such file or cannot be reached at all.
    try {
        configfile::openForReading(run.files, state.configFileName);
        state.configFound = true;
    } catch (const Failure& failure) {
        state.configFound = failure.code() != FailureCode::FileNotFound && failure.code() != FailureCode::DiskNotReady;
        throw;
    }
    configfile::readEntries(run.files, state.record);
    state.handler = FailureHandler::RestartScreen;
    run.screen.locate(25, 1);
    run.screen.printText(texts::kPleaseWait);
    configfile::close(run.files);
}

void useDefaults(Run& run) {
    RunState& state = run.state;
    // The screen says only that the defaults are used; the reason waits for the end.
    if (state.failureBeingHandled && state.configFound && !state.failureBeingHandled->detail().empty())
        state.unreadFile = state.failureBeingHandled;
    run.screen.locate(25, 1);
    run.screen.printText(texts::kUsingDefaults);
    configfile::close(run.files);
    applyDefaultCodes(run.state.record);
    run.clock.pause(kDefaultsPause);
    applyDefaultSettings(run.state.record);
}

}  // namespace zr
