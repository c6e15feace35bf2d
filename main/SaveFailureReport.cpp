#include "main/SaveFailureReport.h"

#include "console/PrintNumber.h"
#include "main/ExitStatus.h"
#include "main/HandOff.h"
#include "main/Texts.h"

namespace zr {

void waitAnyKey(Run& run) {
    run.screen.setCursor({.row = 25, .column = 40, .visible = 0});
    while (run.keyboard.pollKey()) {
    }
    run.screen.printText(texts::kPressAnyKey);
    run.keyboard.waitForKey();
    run.screen.clearScreen();
    run.screen.setCursor({.visible = 1});
}

int reportSaveFailure(Run& run) {
    RunState& state = run.state;
    TextScreen& screen = run.screen;
    const Failure failure = *state.failureBeingHandled;
    if (failure.code() == FailureCode::DiskFull) {
        screen.printText(texts::kDiskFullWarning);
        screen.endLine();
    }
    screen.locate(25, 1);
    screen.printText(texts::kErrorNumber);
    printNumber(screen, failure.codeNumber());
    screen.printText(texts::kLine);
    printNumber(screen, failure.location());
    screen.printText(texts::kRunAborted);
    screen.endLine();
    waitAnyKey(run);

    state.failureBeingHandled.reset();
    screen.clearScreen();
    if (failure.location() == kClosingAllLocation && ++state.failedCloses >= kMaxFailedCloses) {
        // Closing keeps failing: give the written file up rather than trap the user.
        run.files.discardAll();
    } else {
        atLocation(kClosingAllLocation, [&] { run.files.closeAllFiles(); });
    }
    return endRun(run, kExitSaveFailed, &failure);
}

}  // namespace zr
