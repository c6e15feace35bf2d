#include "main/HandOff.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "main/EndOfRun.h"
#include "main/ExitStatus.h"
#include "main/Texts.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

// The console back to the operating system: the text mode of the program's start
// again if the run changed it, and the cursor visible; then, on the console's own
// lines, why the file was not read, where that is known.
void handConsoleBack(Run& run) {
    if (run.screen.width() != run.startWidth) run.screen.setWidth(run.startWidth);
    run.screen.setCursor({.visible = 1});
    run.display.handBack();
    if (const std::optional<Failure> unread = std::exchange(run.state.unreadFile, std::nullopt))
        run.programs.reportEnd(unreadFileLine(run, *unread));
}

}  // namespace

int startMainProgram(Run& run) {
    run.screen.locate(25, 2);
    run.screen.printText(texts::kLoadingMainProgram);
    run.screen.printText(texts::kPleaseWait);
    // The handler is LeaveScreen here only after a save: leaving the screen with
    // Escape keeps RestartScreen or UseDefaults in force.
    run.state.configSaved = run.state.handler == FailureHandler::LeaveScreen;
    run.state.handler = FailureHandler::EndQuietly;
    const ProgramLookup program = run.programs.find(texts::kMainProgramFile);
    if (!program.path) {
        run.state.mainProgramAbsence = program.failure;
        run.state.noMainProgramFile = program.noFile;
        raiseFailure(FailureCode::FileNotFound);
    }
    run.files.closeAllFiles();
    run.screen.endLine();
    handConsoleBack(run);
    const ProgramStart start = run.programs.start(*program.path);
    switch (start.outcome) {
    case StartOutcome::Replaced:
        return start.exitStatus;
    case StartOutcome::Running: {
        // The last screen stays, with one line below it while the main program runs
        // in its runner's window; in this terminal, its own screen takes the place.
        if (!start.inTerminal) run.programs.reportEnd(runningLine(start.runner));
        const SupervisedEnd end = run.programs.waitForEnd();
        for (const std::string& line : endOfSupervisedRunLines(end)) run.programs.reportEnd(line);
        return supervisedRunStatus(end);
    }
    case StartOutcome::RunnerFailed:
        run.programs.reportEnd(texts::kLinePrefix + start.failure);
        return kExitRunnerFailed;
    case StartOutcome::Refused:
        break;
    }
    // The program file could not be loaded; the console is handed back already, so
    // the message stands on the terminal's own line, and the reason follows it.
    std::printf("\n%s\n", texts::kExeFileError);
    std::fflush(stdout);
    if (!start.failure.empty()) run.programs.reportEnd(texts::kLinePrefix + start.failure);
    return kExitExeFileError;
}

int endRun(Run& run, int exitStatus, const Failure* failure) {
    run.screen.endLine();
    try {
        run.files.closeAllFiles();
    } catch (const Failure&) {
        // The run ends whatever the files say; what could not be written is dropped
        // and the configuration file keeps its previous content.
        run.files.discardAll();
    }
    handConsoleBack(run);
    const std::string line = endOfRunLine(run, exitStatus, failure);
    if (!line.empty()) run.programs.reportEnd(line);
    return exitStatus;
}

}  // namespace zr
