// A main program that runs in its runner (a DOS ZR.EXE in DOSBox): the line below
// the last screen while it runs, and after it the lines that say how it ended and
// what it printed, and the exit status of the run.
#include "main/EndOfRun.h"
#include "tests/main/MainRig.h"

namespace zr::test {
namespace {

const std::string kRunning =
    "zrconfig: ZR.EXE runs in the DOSBox window; the terminal returns when it closes";
const std::string kPrintDir = "/home/u/.local/share/zrconfig/print/";
const std::string kShownDir = "~/.local/share/zrconfig/print";
const std::string kLog = "/home/u/.local/state/zrconfig/dosbox.log";
const std::string kHowToSend = "zrconfig: to print them: ZR_PRINTER=QUEUE for every job, lp -d QUEUE FILE.pdf";
const std::string kHowToSendIt = "zrconfig: to print it: ZR_PRINTER=QUEUE for every job, lp -d QUEUE FILE.pdf";

std::string jobName(int number) {
    const std::string digits = std::to_string(number);
    return "2026-01-05_10-00-" + std::string(2 - std::min<std::size_t>(2, std::to_string(number * 7 % 60).size()), '0') +
           std::to_string(number * 7 % 60) + "_" + std::string(3 - digits.size(), '0') + digits;
}

// The job's lines as the print helper says them: each after the path of the job
// (".prn...") or of its PDF (".pdf...").
PrintedJob job(int number, std::vector<std::string> lines) {
    const std::string name = kPrintDir + jobName(number);
    for (std::string& line : lines) line = name + line;
    return {.file = name + ".prn", .lines = lines};
}

std::string jobLine(int number, const std::string& rest) { return "zrconfig:   " + jobName(number) + ".prn: " + rest; }

SupervisedEnd endedWith(std::optional<int> exitCode) {
    return {.runner = "DOSBox",
            .exitCode = exitCode,
            .runnerStatus = 0,
            .log = kLog,
            .printDirectory = kPrintDir.substr(0, kPrintDir.size() - 1),
            .home = "/home/u"};
}

struct EndCase {
    const char* name;
    SupervisedEnd end;
    std::vector<std::string> lines;
    int exitStatus;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

SupervisedEnd with(SupervisedEnd end, const std::function<void(SupervisedEnd&)>& change) {
    change(end);
    return end;
}

std::vector<PrintedJob> sevenJobs() {
    std::vector<PrintedJob> jobs;
    for (int number = 1; number <= 7; ++number)
        jobs.push_back(job(number, {".pdf: " + std::to_string(number) + " pages (ESC/P, A4)"}));
    return jobs;
}

std::vector<std::string> sevenJobLines() {
    std::vector<std::string> lines;
    for (int number = 1; number <= 7; ++number)
        lines.push_back(jobLine(number, std::to_string(number) + " pages (ESC/P, A4)"));
    return lines;
}

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const std::vector<EndCase> kEndCases = {
    {"EndedAndPrintedNothing", endedWith(0), {"zrconfig: ZR.EXE ended with exit code 0; it printed nothing"}, 0},
    {"EndedAndPrintedJobsSentNowhere",
     with(endedWith(3),
          [](SupervisedEnd& e) {
              e.jobs = {job(1, {".pdf: 1 page (ESC/P, A4)"}),
                        job(2, {".prn: warning: unknown escape sequences skipped: 1 sequence (ESC ~)",
                                ".pdf: 2 pages (ESC/P, A4)"})};
          }),
     {"zrconfig: ZR.EXE ended with exit code 3; it printed 2 jobs", "zrconfig: in " + kShownDir + ":",
      jobLine(1, "1 page (ESC/P, A4)"),
      jobLine(2, "warning: unknown escape sequences skipped: 1 sequence (ESC ~); 2 pages (ESC/P, A4)"), kHowToSend},
     3},
    // Seven jobs, the line while DOSBox ran included: eleven lines at most, none
    // wider than 80 columns.
    {"SevenJobsAtAGlance", with(endedWith(0), [](SupervisedEnd& e) { e.jobs = sevenJobs(); }),
     joined({"zrconfig: ZR.EXE ended with exit code 0; it printed 7 jobs"}, joined({"zrconfig: in " + kShownDir + ":"},
                                                                                   joined(sevenJobLines(), {kHowToSend}))),
     0},
    {"AShortDirectoryOnTheFirstLine",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.printDirectory = "/home/u/print";
              e.jobs = {PrintedJob{.file = "/home/u/print/" + jobName(1) + ".prn",
                                   .lines = {"/home/u/print/" + jobName(1) + ".pdf: 1 page (ESC/P, Letter)"}}};
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 1 job into ~/print:", jobLine(1, "1 page (ESC/P, Letter)"),
      kHowToSendIt},
     0},
    {"ADirectoryOutsideHomeAsItIs",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.printDirectory = "/srv/print";
              e.jobs = {PrintedJob{.file = "/srv/print/" + jobName(1) + ".prn",
                                   .lines = {"/srv/print/" + jobName(1) + ".pdf: 1 page (ESC/P, A4)"}}};
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 1 job into /srv/print:", jobLine(1, "1 page (ESC/P, A4)"),
      kHowToSendIt},
     0},
    {"JobsSentToThePrinter",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.printer = "office";
              e.jobs = {job(1, {".pdf: 1 page (PCL, Letter)", ".pdf: sent to \"office\" as job 12"})};
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 1 job", "zrconfig: in " + kShownDir + ":",
      jobLine(1, "1 page (PCL, Letter); sent to \"office\" as job 12")},
     0},
    // After a failed send, how to send the jobs is said once.
    {"ASendThatFailed",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.printer = "ofice";
              e.jobs = {job(1, {".pdf: 1 page (ESC/P, A4)", ".pdf: not sent to \"ofice\": CUPS has no printer or class \"ofice\""}),
                        job(2, {".pdf: 1 page (ESC/P, A4)", ".pdf: not sent to \"ofice\": CUPS has no printer or class \"ofice\""})};
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 2 jobs", "zrconfig: in " + kShownDir + ":",
      jobLine(1, "1 page (ESC/P, A4); not sent to \"ofice\": CUPS has no printer or class \"ofice\""),
      jobLine(2, "1 page (ESC/P, A4); not sent to \"ofice\": CUPS has no printer or class \"ofice\""), kHowToSend},
     0},
    {"BytesDroppedAreSaid",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.jobs = {job(1, {".pdf: 10000 pages (ESC/P, A4)"}), job(2, {".prn: cannot be read as a print job: the file is empty"})};
              e.jobs[0].dropped = 975175680;
              e.jobs[0].cut = JobCut::AtTheLimit;
              e.jobs[1].dropped = 4096;
              e.jobs[1].cut = JobCut::SpoolFull;
              e.spoolStopped = "0.3 MiB free of 8.0 MiB";
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 2 jobs", "zrconfig: in " + kShownDir + ":",
      jobLine(1, "10000 pages (ESC/P, A4); 975175680 bytes dropped: a job holds at most 64 MiB"),
      jobLine(2, "cannot be read as a print job: the file is empty; 4096 bytes dropped: the spool's disk ran low"),
      "zrconfig: the spool's disk ran low (0.3 MiB free of 8.0 MiB): what was printed after that was dropped",
      kHowToSend},
     0},
    // Without a PDF there is nothing to send.
    {"NoPdfMadeNoAdvice",
     with(endedWith(0),
          [](SupervisedEnd& e) { e.jobs = {job(1, {".pdf: not made: the print font DejaVu Sans Mono is not installed"})}; }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 1 job", "zrconfig: in " + kShownDir + ":",
      jobLine(1, "not made: the print font DejaVu Sans Mono is not installed")},
     0},
    {"JobsOfARunCutShortCollected",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.jobs = {job(3, {".pdf: 1 page (ESC/P, A4)"})};
              e.earlierJobs = {job(1, {".pdf: 2 pages (ESC/P, A4)"}), job(2, {".pdf: 1 page (ESC/P, A4)"})};
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 1 job", "zrconfig: in " + kShownDir + ":",
      jobLine(3, "1 page (ESC/P, A4)"), "zrconfig: a run that was cut short left 2 jobs, collected now:",
      jobLine(1, "2 pages (ESC/P, A4)"), jobLine(2, "1 page (ESC/P, A4)"), kHowToSend},
     0},
    {"OnlyJobsOfARunCutShort",
     with(endedWith(0), [](SupervisedEnd& e) { e.earlierJobs = {job(1, {".pdf: 2 pages (ESC/P, A4)"})}; }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed nothing",
      "zrconfig: a run that was cut short left 1 job, collected now", "zrconfig: in " + kShownDir + ":",
      jobLine(1, "2 pages (ESC/P, A4)"), kHowToSendIt},
     0},
    // The main program's own 125 is the status of a runner that failed: the line
    // tells them apart.
    {"MainProgramReturned125", endedWith(125), {"zrconfig: ZR.EXE ended with exit code 125; it printed nothing"}, 125},
    {"RunnerEndedFirst",
     endedWith(std::nullopt),
     {"zrconfig: DOSBox ended (exit status 0) before ZR.EXE did; it printed nothing",
      "zrconfig: DOSBox's messages are in " + kLog},
     kExitRunnerFailed},
    {"RunnerKilledInTheMiddleOfAJob",
     with(endedWith(std::nullopt),
          [](SupervisedEnd& e) {
              e.runnerStatus.reset();
              e.runnerSignal = SignalSeen{9, "SIGKILL"};
              e.jobs = {job(1, {".pdf: 1 page (ESC/P, A4)"})};
          }),
     {"zrconfig: DOSBox was ended by signal 9 (SIGKILL) before ZR.EXE ended; it printed 1 job",
      "zrconfig: in " + kShownDir + ":", jobLine(1, "1 page (ESC/P, A4)"), kHowToSendIt,
      "zrconfig: DOSBox's messages are in " + kLog},
     kExitRunnerFailed},
    {"SignalToThisProgramClosedTheRunner",
     with(endedWith(std::nullopt),
          [](SupervisedEnd& e) {
              e.signalReceived = SignalSeen{15, "SIGTERM"};
              e.printer = "default";
              e.jobs = {job(1, {".pdf: 1 page (ESC/P, A4)", ".pdf: sent to \"lp\" as job 3"})};
          }),
     {"zrconfig: ended by signal 15 (SIGTERM): DOSBox was closed before ZR.EXE ended; it printed 1 job",
      "zrconfig: in " + kShownDir + ":", jobLine(1, "1 page (ESC/P, A4); sent to \"lp\" as job 3"),
      "zrconfig: DOSBox's messages are in " + kLog},
     128 + 15},
    {"ASignalWhilePrinting",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.signalReceived = SignalSeen{2, "SIGINT"};
              e.printer = "office";
              e.printingStopped = true;
              e.jobs = {job(1, {".pdf: 1 page (ESC/P, A4)"}), job(2, {})};
              e.jobs[1].printed = false;
          }),
     {"zrconfig: ended by signal 2 (SIGINT): DOSBox was closed after ZR.EXE ended with exit code 0; it printed 2 jobs",
      "zrconfig: in " + kShownDir + ":", jobLine(1, "1 page (ESC/P, A4)"),
      jobLine(2, "no PDF made: printing was stopped"),
      "zrconfig: printing was stopped at once by the signal; the job files stay, and the PDFs made"},
     128 + 2},
    {"SignalAfterTheMainProgramEnded",
     with(endedWith(4), [](SupervisedEnd& e) { e.signalReceived = SignalSeen{1, "SIGHUP"}; }),
     {"zrconfig: ended by signal 1 (SIGHUP): DOSBox was closed after ZR.EXE ended with exit code 4; it printed "
      "nothing"},
     128 + 1},
    {"JobsThatCouldNotBeStored",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.jobs = {job(1, {".pdf: 1 page (ESC/P, A4)"})};
              e.jobsNotStored = "cannot write /srv/print/2026-01-05_10-00-00_002.prn: No space left on device";
              e.jobsLeftIn = "/tmp/zrconfig-jobs-Ab12Cd";
              e.jobsLeft = {"JOB00002.PRN", "JOB00003.OPN"};
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 3 jobs", "zrconfig: in " + kShownDir + ":",
      jobLine(1, "1 page (ESC/P, A4)"),
      "zrconfig: the print jobs could not all be stored (cannot write /srv/print/2026-01-05_10-00-00_002.prn: No "
      "space left on device); 2 are left in /tmp/zrconfig-jobs-Ab12Cd: JOB00002.PRN JOB00003.OPN",
      kHowToSendIt},
     0},
    {"NoJobStored",
     with(endedWith(2),
          [](SupervisedEnd& e) {
              e.jobsNotStored = "cannot make the print directory /srv/print: Permission denied";
              e.jobsLeftIn = "/run/user/1000/zrconfig-jobs-Ab12Cd";
              e.jobsLeft = {"JOB00001.PRN"};
          }),
     {"zrconfig: ZR.EXE ended with exit code 2; it printed 1 job",
      "zrconfig: the print jobs could not all be stored (cannot make the print directory /srv/print: Permission "
      "denied); one is left in /run/user/1000/zrconfig-jobs-Ab12Cd: JOB00001.PRN"},
     2},
    {"CaptureNotLoaded",
     with(endedWith(std::nullopt), [](SupervisedEnd& e) { e.captured = false; }),
     {"zrconfig: the printer capture did not load in DOSBox, so what ZR.EXE printed and its exit code are not known",
      "zrconfig: DOSBox's messages are in " + kLog},
     kExitRunnerFailed},
    {"RunnerFailedWithoutALog",
     with(endedWith(std::nullopt),
          [](SupervisedEnd& e) {
              e.runnerStatus = 1;
              e.log.clear();
              e.logFailure = "cannot make /home/u/.local/state/zrconfig: Permission denied";
          }),
     {"zrconfig: DOSBox ended (exit status 1) before ZR.EXE did; it printed nothing",
      "zrconfig: DOSBox's messages were not kept: cannot make /home/u/.local/state/zrconfig: Permission denied"},
     kExitRunnerFailed},
};

class SupervisedRun : public MainRig, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SupervisedRun, ReportsHowTheMainProgramEndedAndWhatItPrinted) {
    const EndCase& c = GetParam();
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    provideMainProgram();
    rig.programs.supervised = c.end;
    std::vector<int> handBacksAtReport;
    rig.programs.onReport = [&] { handBacksAtReport.push_back(rig.display.handBacks()); };
    typeDrive("a");
    rig.keys.escape();
    EXPECT_EQ(runUtilityToEnd(), c.exitStatus);
    EXPECT_EQ(rig.programs.started, std::vector<std::string>{"./ZR.EXE"});
    EXPECT_EQ(rig.programs.waits, 1);
    std::vector<std::string> lines = {kRunning};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(rig.programs.endLines, lines);
    if (std::string(c.name) == "SevenJobsAtAGlance") {
        EXPECT_LE(lines.size(), 11u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    }
    for (int handBacks : handBacksAtReport) EXPECT_EQ(handBacks, 1) << "the lines come after the hand-back";
}

INSTANTIATE_TEST_SUITE_P(Endings, SupervisedRun, ::testing::ValuesIn(kEndCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MainRig, ARunnerThatCannotStartEndsWith125AndItsReason) {
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    provideMainProgram();
    rig.programs.refusal = "cannot start the DOS emulator /usr/bin/dosbox: Exec format error";
    rig.programs.runnerFails = true;
    typeDrive("a");
    rig.keys.escape();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runUtilityToEnd(), kExitRunnerFailed);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no Error in EXE file: the main program was fine";
    EXPECT_EQ(rig.programs.endLines,
              std::vector<std::string>{"zrconfig: cannot start the DOS emulator /usr/bin/dosbox: Exec format error"});
    EXPECT_EQ(rig.programs.waits, 0);
}

}  // namespace
}  // namespace zr::test
