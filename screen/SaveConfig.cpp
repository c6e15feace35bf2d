#include "screen/SaveConfig.h"

#include "main/SaveFailureReport.h"

namespace zr {

namespace {
constexpr int kConfigFile = 1;
}

void saveConfig(Run& run) {
    FileTable& files = run.files;
    RunState& state = run.state;
    files.closeFile(kConfigFile);
    state.handler = FailureHandler::ReportSaveFailure;
    atLocation(kLocationWriting, [&] {
        files.openForWriting(kConfigFile, state.configFileName);
        for (int entry = 1; entry <= ConfigRecord::kEntries; ++entry)
            files.writeLine(kConfigFile, state.record.entry(entry));
    });
    atLocation(kLocationClosing, [&] { files.closeFile(kConfigFile); });
}

}  // namespace zr
