#include "main/HandOff.h"

#include "main/ExitStatus.h"
#include "main/Texts.h"

namespace zr {

int startMainProgram(Run& run) {
    run.screen.locate(25, 2);
    run.screen.printText(texts::kLoadingMainProgram);
    run.screen.printText(texts::kPleaseWait);
    run.state.handler = FailureHandler::EndQuietly;
    const auto path = run.programs.find(texts::kMainProgramFile);
    if (!path) raiseFailure(FailureCode::FileNotFound);
    run.files.closeAllFiles();
    run.screen.endLine();
    run.display.handBack();
    return run.programs.replaceProcess(*path);
}

int endRun(Run& run, int exitStatus) {
    run.screen.endLine();
    try {
        run.files.closeAllFiles();
    } catch (const Failure&) {
        // The run ends whatever the files say; what could not be written is dropped
        // and the configuration file keeps its previous content.
        run.files.discardAll();
    }
    run.screen.setCursor({.visible = 1});
    run.display.handBack();
    return exitStatus;
}

}  // namespace zr
