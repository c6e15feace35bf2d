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

// The widest line the end of a run writes where it can choose: a terminal's width.
constexpr std::size_t kLineWidth = 80;

// The directory as the user types it: the home directory as ~.
std::string shownDirectory(const std::string& directory, const std::string& home) {
    if (home.empty() || home == "/") return directory;
    const std::string base = home.back() == '/' ? home.substr(0, home.size() - 1) : home;
    if (directory == base) return "~";
    if (directory.starts_with(base + "/")) return "~" + directory.substr(base.size());
    return directory;
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string pdfOf(const std::string& job) {
    return job.ends_with(".prn") ? job.substr(0, job.size() - 4) + ".pdf" : job + ".pdf";
}

// The print helper's line without the job's or its PDF's path in front.
std::string withoutPath(const std::string& line, const PrintedJob& job) {
    for (const std::string& path : {job.file, pdfOf(job.file)})
        if (line.starts_with(path + ": ")) return line.substr(path.size() + 2);
    return line;
}

std::string cutText(const PrintedJob& job) {
    if (job.dropped == 0) return {};
    const std::string bytes = std::to_string(job.dropped) + (job.dropped == 1 ? " byte" : " bytes");
    if (job.cut == JobCut::AtTheLimit) return bytes + " dropped: a job holds at most 64 MiB";
    return bytes + " dropped: the spool's disk ran low";
}

// One line for a job: its name, then what was made of it, on the same line.
//   zrconfig:   2026-01-05_10-00-00_001.prn: 1 page (ESC/P, A4)
std::string jobLine(const PrintedJob& job) {
    std::string line = joined({kPrefix, "  ", baseName(job.file), ":"});
    std::string separator = " ";
    const auto add = [&](const std::string& part) {
        if (part.empty()) return;
        line += separator + part;
        separator = "; ";
    };
    if (!job.printed) add("no PDF made: printing was stopped");
    for (const std::string& helperLine : job.lines) add(withoutPath(helperLine, job));
    add(cutText(job));
    return line;
}

// Whether the print helper made a PDF of one of the jobs ("FILE.pdf: 2 pages ...").
bool pdfMade(const std::vector<PrintedJob>& jobs) {
    for (const PrintedJob& job : jobs)
        for (const std::string& line : job.lines)
            if (line.starts_with(pdfOf(job.file) + ": ") && line.find(" page") != std::string::npos) return true;
    return false;
}

bool sendFailed(const std::vector<PrintedJob>& jobs) {
    for (const PrintedJob& job : jobs)
        for (const std::string& line : job.lines)
            if (line.find(": not sent to \"") != std::string::npos) return true;
    return false;
}

// The head line, and the print directory once: on the same line where it fits.
void addHead(std::vector<std::string>& lines, const std::string& head, const SupervisedEnd& end, bool listsJobs) {
    if (!listsJobs) {
        lines.push_back(head);
        return;
    }
    const std::string directory = shownDirectory(end.printDirectory, end.home);
    const std::string together = joined({head, " into ", directory, ":"});
    if (together.size() <= kLineWidth || directory.empty()) {
        lines.push_back(directory.empty() ? head + ":" : together);
        return;
    }
    lines.push_back(head);
    lines.push_back(joined({kPrefix, "in ", directory, ":"}));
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

std::string unreadFileLine(const Run& run, const Failure& failure) {
    return joined({kPrefix, run.state.configFileName, " could not be read: ", failureText(failure),
                   "; the defaults were shown in its place"});
}

std::string runningLine(const std::string& runner) {
    return joined({kPrefix, kProgram, " runs in the ", runner, " window; the terminal returns when it closes"});
}

std::vector<std::string> endOfSupervisedRunLines(const SupervisedEnd& end) {
    std::vector<std::string> lines;
    addHead(lines, howItEnded(end) + whatItPrinted(end), end, !end.jobs.empty());
    for (const PrintedJob& job : end.jobs) lines.push_back(jobLine(job));
    if (!end.earlierJobs.empty()) {
        const std::size_t count = end.earlierJobs.size();
        const std::string head = joined({kPrefix, "a run that was cut short left ", std::to_string(count),
                                         count == 1 ? " job" : " jobs", ", collected now"});
        if (end.jobs.empty())
            addHead(lines, head, end, true);
        else
            lines.push_back(head + ":");
        for (const PrintedJob& job : end.earlierJobs) lines.push_back(jobLine(job));
    }
    if (!end.earlierJobsLeftIn.empty())
        lines.push_back(joined({kPrefix, "the jobs a run that was cut short left could not all be stored; they are in ",
                                end.earlierJobsLeftIn}));
    if (!end.spoolStopped.empty())
        lines.push_back(joined({kPrefix, "the spool's disk ran low (", end.spoolStopped,
                                "): what was printed after that was dropped"}));
    if (end.printingStopped)
        lines.push_back(joined({kPrefix, "printing was stopped at once by the signal; the job files stay, "
                                         "and the PDFs made"}));
    if (!end.jobsLeft.empty()) {
        std::string left;
        for (const std::string& name : end.jobsLeft) left += " " + name;
        const std::string count = end.jobsLeft.size() == 1 ? std::string("one is")
                                                           : std::to_string(end.jobsLeft.size()) + " are";
        lines.push_back(joined({kPrefix, "the print jobs could not all be stored (", end.jobsNotStored, "); ", count,
                                " left in ", end.jobsLeftIn, ":", left}));
    }
    const std::size_t listed = end.jobs.size() + end.earlierJobs.size();
    // How to send them, where there is a PDF to send.
    if ((pdfMade(end.jobs) || pdfMade(end.earlierJobs)) &&
        (!end.printer || sendFailed(end.jobs) || sendFailed(end.earlierJobs)))
        lines.push_back(joined({kPrefix, listed == 1 ? "to print it" : "to print them",
                                ": ZR_PRINTER=QUEUE for every job, lp -d QUEUE FILE.pdf"}));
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
