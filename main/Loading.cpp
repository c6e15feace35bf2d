#include "main/Loading.h"

#include "config/Numbers.h"
#include "main/Texts.h"

namespace zr {

namespace {
constexpr int kConfigFile = 1;
constexpr int kFormFeed = 12;
}  // namespace

void loadConfig(Run& run) {
    RunState& state = run.state;
    run.screen.clearScreen();
    run.files.closeFile(kConfigFile);
    state.handler = FailureHandler::UseDefaults;
    run.files.openForReading(kConfigFile, state.configFileName);
    for (int entry = 1; entry <= ConfigRecord::kEntries; ++entry)
        state.record.entry(entry) = run.files.readLine(kConfigFile);
    state.handler = FailureHandler::RestartScreen;
    run.screen.locate(25, 1);
    run.screen.printText(texts::kPleaseWait);
    run.files.closeFile(kConfigFile);
}

void applyDefaultCodes(ConfigRecord& record) {
    record.printerInit().clear();
    record.printerTopOfForm() = oneByte(kFormFeed);
    record.normalToCompressed().clear();
    record.compressedToNormal().clear();
}

void applyDefaultSettings(ConfigRecord& record) {
    record.color1() = numberText(7);
    record.color2() = numberText(0);
    record.colorOn() = texts::kNo;
    record.brandPc() = texts::kYes;
}

void useDefaults(Run& run) {
    run.screen.locate(25, 1);
    run.screen.printText(texts::kUsingDefaults);
    run.files.closeFile(kConfigFile);
    applyDefaultCodes(run.state.record);
    run.clock.pause(kDefaultsPause);
    applyDefaultSettings(run.state.record);
}

}  // namespace zr
