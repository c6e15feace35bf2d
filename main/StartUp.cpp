#include "main/StartUp.h"

#include "main/Texts.h"

namespace zr {

void startUp(Run& run) {
    TextScreen& screen = run.screen;
    screen.setWidth(80);
    screen.clearScreen();
    run.state = RunState{};
    screen.printText(texts::kBanner);
    screen.endLine();
    for (int key = 1; key <= 7; ++key) run.keyboard.bindFunctionKey(key, oneByte('0' + key));
    run.keyboard.setKeyLineVisible(false);
    run.state.yesText = texts::kYes;
    run.state.noText = texts::kNo;
}

bool selectDataDrive(Run& run) {
    TextScreen& screen = run.screen;
    RunState& state = run.state;
    for (;;) {
        screen.locate(10, 20);
        screen.printText(texts::kDrivePrompt);
        screen.endLine();
        screen.locate(10, 58);
        screen.printText(" ");
        state.currentKey = run.keyboard.readKeyFlushed(state.status);
        if (state.status == EditStatus::Escape) return false;
        screen.printText(state.currentKey);
        screen.endLine();
        const std::uint8_t first = byteAt(state.currentKey, 0);
        if (first >= 'A' && first <= 'D') {
            state.configFileName = state.currentKey + texts::kConfigFileSuffix;
            return true;
        }
        screen.locate(25, 1);
        screen.printText(texts::kInvalidDrive);
    }
}

}  // namespace zr
