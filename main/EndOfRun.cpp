#include "main/EndOfRun.h"

#include <initializer_list>
#include <string_view>

#include "main/ExitStatus.h"
#include "main/Texts.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

std::string savedFile(const Run& run) {
    const std::string host = run.files.hostNameOf(run.state.configFileName);
    return run.state.configFileName + (host.empty() ? "" : " (" + host + ")");
}

// "no ZR.EXE in /home/u/dos, nothing started", and where there is no ZR.EXE at
// all, that this is how a run ends without the finance package's own program.
std::string nothingStarted(const Run& run) {
    const std::string& absence = run.state.mainProgramAbsence;
    const std::string text = absence.empty() ? "nothing started" : absence + ", nothing started";
    return run.state.noMainProgramFile ? text + " (the normal end without the finance package's ZR.EXE)" : text;
}

// The pieces one after the other, made in one go: the lines below are built of
// many pieces, and a chain of + would make a temporary (and its code) for each.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size();
    std::string text;
    text.reserve(size);
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

constexpr std::string_view kPrefix = texts::kLinePrefix;
constexpr std::string_view kProgram = texts::kMainProgramFile;

// "signal 15 (SIGTERM)"
std::string signalText(const SignalSeen& signal) {
    const std::string number = std::to_string(signal.number);
    if (signal.name.empty()) return joined({"signal ", number});
    return joined({"signal ", number, " (", signal.name, ")"});
}

// How the main program and its runner ended.
std::string howItEnded(const SupervisedEnd& end) {
    const std::string& runner = end.runner;
    if (end.screenUnanswered)
        return joined({kPrefix, runner, " did not answer on the screen channel within 10 s and was closed, so ",
                       kProgram, " did not run here: ZR_DOS_SCREEN=window runs it in ", runner, "'s own window"});
    if (end.leftFromMenu) {
        if (end.exitCode)
            return joined({kPrefix, "left with Ctrl+] q: ", runner, " was closed after ", kProgram,
                           " ended with exit code ", std::to_string(*end.exitCode)});
        return joined({kPrefix, "left with Ctrl+] q: ", runner, " was closed before ", kProgram, " ended"});
    }
    if (end.signalReceived) {
        const std::string signal = signalText(*end.signalReceived);
        if (end.exitCode)
            return joined({kPrefix, "ended by ", signal, ": ", runner, " was closed after ", kProgram,
                           " ended with exit code ", std::to_string(*end.exitCode)});
        return joined({kPrefix, "ended by ", signal, ": ", runner, " was closed before ", kProgram, " ended"});
    }
    if (end.exitCode) return joined({kPrefix, kProgram, " ended with exit code ", std::to_string(*end.exitCode)});
    if (!end.captured)
        return joined({kPrefix, "the printer capture did not load in ", runner, ", so what ", kProgram,
                       " printed and its exit code are not known"});
    if (end.runnerSignal)
        return joined({kPrefix, runner, " was ended by ", signalText(*end.runnerSignal), " before ", kProgram, " ended"});
    return joined({kPrefix, runner, " ended (exit status ", std::to_string(end.runnerStatus.value_or(0)), ") before ",
                   kProgram, " did"});
}

// "; it printed 2 jobs"
std::string whatItPrinted(const SupervisedEnd& end) {
    const std::size_t printed = end.jobs.size() + end.jobsLeft.size();
    if (!end.captured) return {};
    if (printed == 0) return "; it printed nothing";
    return joined({"; it printed ", std::to_string(printed), printed == 1 ? " job" : " jobs"});
}

bool runnerFailed(const SupervisedEnd& end) {
    return !end.exitCode || end.runnerSignal || end.runnerStatus.value_or(0) != 0;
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
        // Only a file that was there can have stayed as it was.
        return prefix + run.state.configFileName + " was not saved" + (failure ? ": " + failureText(*failure) : "") +
               (run.state.configFound ? "; the old file is unchanged" : "");
    case kExitUnhandledFailure:
        return prefix + "ended by " + (failure ? failureText(*failure) : std::string("a failure")) +
               " with no handler in force; " + (run.state.configSaved ? "saved " + savedFile(run) : "nothing saved") +
               ", nothing started";
    default:
        return {};
    }
}

std::string runningLine(const std::string& runner) {
    return joined({kPrefix, kProgram, " runs in the ", runner, " window; the terminal returns when it closes"});
}

std::vector<std::string> endOfSupervisedRunLines(const SupervisedEnd& end) {
    std::vector<std::string> lines = {howItEnded(end) + whatItPrinted(end)};
    for (std::size_t i = 0; i < end.jobs.size(); ++i) {
        lines.push_back(joined({kPrefix, "job ", std::to_string(i + 1), ": ", end.jobs[i].file}));
        // The print helper's lines, each as a line of this program.
        for (const std::string& line : end.jobs[i].lines) lines.push_back(joined({kPrefix, line}));
    }
    if (!end.jobsLeft.empty()) {
        std::string left;
        for (const std::string& name : end.jobsLeft) left += " " + name;
        const std::string count = end.jobsLeft.size() == 1 ? std::string("one is")
                                                           : std::to_string(end.jobsLeft.size()) + " are";
        lines.push_back(joined({kPrefix, "the print jobs could not all be stored (", end.jobsNotStored, "); ", count,
                                " left in ", end.jobsLeftIn, ":", left}));
    }
    if (!end.jobs.empty() && !end.printer)
        lines.push_back(joined({kPrefix, "not sent to a printer, since ZR_PRINTER is not set: ZR_PRINTER=QUEUE sends "
                                         "each job to that CUPS queue, lp -d QUEUE FILE.pdf prints one"}));
    if (runnerFailed(end)) {
        if (!end.log.empty())
            lines.push_back(joined({kPrefix, end.runner, "'s messages are in ", end.log}));
        else if (!end.logFailure.empty())
            lines.push_back(joined({kPrefix, end.runner, "'s messages were not kept: ", end.logFailure}));
    }
    return lines;
}

int supervisedRunStatus(const SupervisedEnd& end) {
    if (end.screenUnanswered) return kExitRunnerFailed;
    // Leaving from the menu ends the run as Ctrl+C ends it in DOSBox's window.
    if (end.leftFromMenu) return kExitSignalBase + kInterruptSignal;
    if (end.signalReceived) return kExitSignalBase + end.signalReceived->number;
    if (end.exitCode) return *end.exitCode;
    return kExitRunnerFailed;
}

}  // namespace zr
