#include "main/EndOfRun.h"

#include "main/ExitStatus.h"
#include "main/Texts.h"
#include "platform/AsciiCase.h"

namespace zr {

namespace {

// "error 71 (disk not ready)", and what the host said beyond the code
std::string errorText(const Failure& failure) {
    const char* message = failureMessage(failure.code());
    const std::string number = "error " + std::to_string(failure.codeNumber());
    const std::string text = message ? number + " (" + ascii::lower(message) + ")" : number;
    return failure.detail().empty() ? text : text + ": " + failure.detail();
}

std::string savedFile(const Run& run) {
    const std::string host = run.files.hostNameOf(run.state.configFileName);
    return run.state.configFileName + (host.empty() ? "" : " (" + host + ")");
}

// "no ZR.EXE in /home/u/dos, nothing started"
std::string nothingStarted(const Run& run) {
    const std::string& absence = run.state.mainProgramAbsence;
    return absence.empty() ? "nothing started" : absence + ", nothing started";
}

}  // namespace

std::string endOfRunLine(const Run& run, int exitStatus, const Failure* failure) {
    const std::string prefix = texts::kLinePrefix;
    switch (exitStatus) {
    case kExitDone:
        return prefix + "left at the drive prompt; nothing saved, nothing started";
    case kExitMainProgramNotStarted:
        return prefix + "left without saving; " + nothingStarted(run);
    case kExitSavedNoMainProgram:
        return prefix + "saved " + savedFile(run) + "; " + nothingStarted(run);
    case kExitSaveFailed:
        return prefix + run.state.configFileName + " was not saved" + (failure ? ": " + errorText(*failure) : "") +
               "; the old file is unchanged";
    case kExitUnhandledFailure:
        return prefix + "ended by " + (failure ? errorText(*failure) : std::string("a failure")) +
               " with no handler in force; " + (run.state.configSaved ? "saved " + savedFile(run) : "nothing saved") +
               ", nothing started";
    default:
        return {};
    }
}

}  // namespace zr
