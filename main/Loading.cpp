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
    state.configFound = false;
    configfile::openForReading(run.files, state.configFileName);
    state.configFound = true;
    configfile::readEntries(run.files, state.record);
    state.handler = FailureHandler::RestartScreen;
    run.screen.locate(25, 1);
    run.screen.printText(texts::kPleaseWait);
    configfile::close(run.files);
}

void useDefaults(Run& run) {
    run.screen.locate(25, 1);
    run.screen.printText(texts::kUsingDefaults);
    configfile::close(run.files);
    applyDefaultCodes(run.state.record);
    run.clock.pause(kDefaultsPause);
    applyDefaultSettings(run.state.record);
}

}  // namespace zr
