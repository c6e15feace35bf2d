#include "main/HandOff.h"

#include <cstdio>

#include "main/ExitStatus.h"
#include "main/Texts.h"

namespace zr {

namespace {

// The console back to the operating system: the text mode of the program's start
// again if the run changed it, and the cursor visible.
void handConsoleBack(Run& run) {
    if (run.screen.width() != run.startWidth) run.screen.setWidth(run.startWidth);
    run.screen.setCursor({.visible = 1});
    run.display.handBack();
}

}  // namespace

int startMainProgram(Run& run) {
    run.screen.locate(25, 2);
    run.screen.printText(texts::kLoadingMainProgram);
    run.screen.printText(texts::kPleaseWait);
    run.state.handler = FailureHandler::EndQuietly;
    const auto path = run.programs.find(texts::kMainProgramFile);
    if (!path) raiseFailure(FailureCode::FileNotFound);
    run.files.closeAllFiles();
    run.screen.endLine();
    handConsoleBack(run);
    const ProgramStart start = run.programs.replaceProcess(*path);
    if (start.started) return start.exitStatus;
    // The program file could not be loaded; the console is handed back already, so
    // the message stands on the terminal's own line.
    std::printf("\n%s\n", texts::kExeFileError);
    std::fflush(stdout);
    return kExitExeFileError;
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
    handConsoleBack(run);
    return exitStatus;
}

}  // namespace zr
