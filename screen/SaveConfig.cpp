#include "screen/SaveConfig.h"

#include "config/ConfigFile.h"

namespace zr {

void saveConfig(Run& run) {
    RunState& state = run.state;
    configfile::close(run.files);
    state.handler = FailureHandler::ReportSaveFailure;
    configfile::write(run.files, state.configFileName, state.record);
}

}  // namespace zr
