#include "main/StartUp.h"

#include "config/ConfigFile.h"
#include "console/Keys.h"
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
}

bool selectDataDrive(Run& run) {
    TextScreen& screen = run.screen;
    for (;;) {
        screen.locate(10, 20);
        screen.printText(texts::kDrivePrompt);
        screen.endLine();
        screen.locate(10, 58);
        screen.printText(" ");
        const KeyRead read = run.keyboard.readKeyFlushed();
        if (read.status == EditStatus::Escape) return false;
        // The key as typed, upper-cased: an extended key shows as a blank cell and
        // the character of its scan code.
        screen.printText(keys::keyText(read.key));
        screen.endLine();
        if (!keys::isExtended(read.key) && read.key.code >= 'A' && read.key.code <= 'D') {
            run.state.configFileName = configfile::nameOn(static_cast<char>(read.key.code));
            return true;
        }
        screen.locate(25, 1);
        screen.printText(texts::kInvalidDrive);
    }
}

}  // namespace zr
