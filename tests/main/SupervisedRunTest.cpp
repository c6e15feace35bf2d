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
const std::string kLog = "/home/u/.local/state/zrconfig/dosbox.log";
const std::string kNotSent =
    "zrconfig: not sent to a printer, since ZR_PRINTER is not set: ZR_PRINTER=QUEUE sends each job to that CUPS "
    "queue, lp -d QUEUE FILE.pdf prints one";

PrintedJob job(int number, std::vector<std::string> lines) {
    const std::string name = kPrintDir + "2026-01-05_10-00-00_00" + std::to_string(number);
    for (std::string& line : lines) line = name + line;
    return {.file = name + ".prn", .lines = lines};
}

SupervisedEnd endedWith(std::optional<int> exitCode) {
    return {.runner = "DOSBox", .exitCode = exitCode, .runnerStatus = 0, .log = kLog};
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

const std::vector<EndCase> kEndCases = {
    {"EndedAndPrintedNothing", endedWith(0), {"zrconfig: ZR.EXE ended with exit code 0; it printed nothing"}, 0},
    {"EndedAndPrintedJobsSentNowhere",
     with(endedWith(3),
          [](SupervisedEnd& e) {
              e.jobs = {job(1, {".pdf: 1 page (ESC/P, A4)"}),
                        job(2, {".prn: warning: unknown escape sequences skipped: 1 sequence (ESC ~)",
                                ".pdf: 2 pages (ESC/P, A4)"})};
          }),
     {"zrconfig: ZR.EXE ended with exit code 3; it printed 2 jobs",
      "zrconfig: job 1: " + kPrintDir + "2026-01-05_10-00-00_001.prn",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_001.pdf: 1 page (ESC/P, A4)",
      "zrconfig: job 2: " + kPrintDir + "2026-01-05_10-00-00_002.prn",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_002.prn: warning: unknown escape sequences skipped: 1 sequence (ESC ~)",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_002.pdf: 2 pages (ESC/P, A4)",
      kNotSent},
     3},
    {"JobsSentToThePrinter",
     with(endedWith(0),
          [](SupervisedEnd& e) {
              e.printer = "office";
              e.jobs = {job(1, {".pdf: 1 page (PCL, Letter)", ".pdf: sent to \"office\" as job 12"})};
          }),
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 1 job",
      "zrconfig: job 1: " + kPrintDir + "2026-01-05_10-00-00_001.prn",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_001.pdf: 1 page (PCL, Letter)",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_001.pdf: sent to \"office\" as job 12"},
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
      "zrconfig: job 1: " + kPrintDir + "2026-01-05_10-00-00_001.prn",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_001.pdf: 1 page (ESC/P, A4)",
      kNotSent,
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
      "zrconfig: job 1: " + kPrintDir + "2026-01-05_10-00-00_001.prn",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_001.pdf: 1 page (ESC/P, A4)",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_001.pdf: sent to \"lp\" as job 3", "zrconfig: DOSBox's messages are in " + kLog},
     128 + 15},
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
     {"zrconfig: ZR.EXE ended with exit code 0; it printed 3 jobs",
      "zrconfig: job 1: " + kPrintDir + "2026-01-05_10-00-00_001.prn",
      "zrconfig: " + kPrintDir + "2026-01-05_10-00-00_001.pdf: 1 page (ESC/P, A4)",
      "zrconfig: the print jobs could not all be stored (cannot write /srv/print/2026-01-05_10-00-00_002.prn: No "
      "space left on device); 2 are left in /tmp/zrconfig-jobs-Ab12Cd: JOB00002.PRN JOB00003.OPN",
      kNotSent},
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
