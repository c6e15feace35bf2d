// Printing out of the real DOSBox, run headless, at the end of a whole session in a
// real terminal (tmux): ZR.EXE is the DOS test program PRTEST.EXE (mode 0644),
// which prints by a script the test writes (tests/dos/PrintScript.h) and ends with
// a chosen exit code. Each job must reach the print directory as a job file of
// exactly the bytes the program sent, with its PDF beside it; the exit code must be
// on the end line and be the run's status; DOSBox must write nothing on the
// terminal and the DOS screen must be clean when ZR.EXE starts; nothing of the run
// may be left. Then the two ways a run is cut short: DOSBox killed in the middle
// of a job, and a signal to the utility while DOSBox runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/types.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/dos/DosBoxRun.h"
#include "tests/dos/PrintScript.h"
#include "tests/doubles/ExternalPrograms.h"
#include "tests/e2e/ConfigRun.h"
#include "tests/e2e/ProcessTree.h"

namespace zr::e2e {
namespace {

using dos::EndBy;
using dos::PrintScript;
using dos::StepId;

std::string everyByte() {
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    return bytes;
}

// Bytes of every value in no order, the same for the same seed.
std::string noise(std::size_t size, std::uint32_t seed) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

// The DOSBox processes among them (beside DOSBox, the utility may have a watch of
// it: posix/EmulatorWatch.h).
std::vector<pid_t> dosboxChildrenOf(pid_t parent) {
    std::vector<pid_t> found;
    for (pid_t child : childrenOf(parent)) {
        std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "dosbox") found.push_back(child);
    }
    return found;
}

class DosPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        ZR_REQUIRE_TMUX();
        ZR_REQUIRE_EXTERNAL_PROGRAM_TESTS();
        if (runCommand({"sh", "-c", "command -v dosbox"}).status != 0)
            GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox): the runs in the real DOSBox are skipped";
        std::string pattern = (fs::temp_directory_path() / "zr-dosprint-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        for (const char* directory : {"home", "tmp", "state"}) fs::create_directories(scratch_ / directory);
        // The emulator command is split on blanks: the configuration goes where its
        // path has none.
        fs::copy_file(ZR_TEST_DOSBOX_CONF, scratch_ / "dosbox.conf");
    }
    void TearDown() override {
        run_.reset();
        if (mounted_) ::umount2((scratch_ / "tmp").c_str(), MNT_DETACH);
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    // The private directories' place (and so the spool) on a file system of its
    // own of that size; false where mounting is not allowed.
    bool smallSpool(const std::string& size) {
        const std::string options = "size=" + size + ",mode=0700";
        mounted_ = ::mount("tmpfs", (scratch_ / "tmp").c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        return mounted_;
    }

    // The lines the run wrote from the hand-off on, as the terminal shows them
    // joined again.
    std::vector<std::string> linesFromTheHandOff() {
        const std::string shown = run_->session().joinedText();
        // In DOSBox's window, from the line that says so; in the terminal, from the
        // first line of the utility's below the DOS screen.
        std::size_t start = shown.find("zrconfig: ZR.EXE runs in the DOSBox window");
        if (start == std::string::npos) start = shown.find("zrconfig: ");
        std::vector<std::string> lines;
        if (start == std::string::npos) return lines;
        std::istringstream text(shown.substr(start));
        for (std::string line; std::getline(text, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

    bool mounted_ = false;

    fs::path print() const { return scratch_ / "print"; }
    fs::path log() const { return scratch_ / "state" / "zrconfig" / "dosbox.log"; }

    // Starts a session with PRTEST.EXE as ZR.EXE and the script as PRTEST.SCR, and
    // leaves the screen with Escape: the main program is started all the same.
    void startSession(const PrintScript& script, const std::map<std::string, std::string>& more = {}) {
        ConfigRun::Options options;
        options.standIn = false;
        options.environment = {{"ZR_DOS_EMULATOR", "dosbox -conf " + (scratch_ / "dosbox.conf").string()},
                               {"SDL_VIDEODRIVER", "dummy"},
                               {"SDL_AUDIODRIVER", "dummy"},
                               {"DISPLAY", ""},
                               {"HOME", (scratch_ / "home").string()},
                               {"TMPDIR", (scratch_ / "tmp").string()},
                               {"XDG_RUNTIME_DIR", ""},
                               {"XDG_STATE_HOME", (scratch_ / "state").string()},
                               {"ZR_PRINT_DIR", print().string()},
                               {"ZR_PRINTER", ""}};
        for (const auto& [name, value] : more) options.environment.push_back({name, value});
        run_ = std::make_unique<ConfigRun>(options);
        const fs::path here = run_->session().workDirectory();
        fs::copy_file(fs::path(ZR_TEST_DOS_DIRECTORY) / "PRTEST.EXE", here / "ZR.EXE");
        fs::permissions(here / "ZR.EXE", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                             fs::perms::others_read);
        writeBytes(here / "PRTEST.SCR", script.bytes());
        ASSERT_TRUE(run_->start()) << run_->lastError();
        ASSERT_TRUE(run_->chooseDrive("b")) << run_->session().dump();
        ASSERT_TRUE(run_->atField(1)) << run_->session().dump();
        run_->session().sendKeys({"Escape"});
    }

    // The job being printed, once the spool holds the bytes.
    bool spoolHolds(const std::string& bytes, std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const std::string& name : namesIn(scratch_ / "tmp"))
                if (readBytes(scratch_ / "tmp" / name / "spool" / "JOB00001.OPN") == bytes) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The job files in the print directory, in order (the PDFs beside them).
    std::vector<fs::path> jobFiles() const {
        std::vector<fs::path> jobs;
        for (const std::string& name : namesIn(print()))
            if (name.ends_with(".prn")) jobs.push_back(print() / name);
        return jobs;
    }

    static fs::path pdfOf(const fs::path& job) { return fs::path(job).replace_extension(".pdf"); }

    // Nothing DOSBox says reaches the terminal; it is in its log (which a DOSBox
    // killed takes with it: it keeps its output in a buffer until it ends).
    void expectDosBoxQuiet(bool endedByItself = true) const {
        const std::string shown = run_->session().joinedText();
        for (const char* word : {"DOSBox version", "CONFIG:", "MIXER:", "MIDI:", "SHELL:", "ALSA"})
            EXPECT_EQ(shown.find(word), std::string::npos) << word << " on the terminal\n" << shown;
        EXPECT_TRUE(fs::is_regular_file(log()));
        if (endedByItself) {
            EXPECT_NE(readBytes(log()).find("DOSBox version"), std::string::npos) << "no log in " << log();
        }
    }

    // Nothing of the run is left: no private directory, nothing in HOME.
    void expectNothingLeft() const {
        EXPECT_EQ(namesIn(scratch_ / "tmp"), std::vector<std::string>{});
        EXPECT_EQ(namesIn(scratch_ / "home"), std::vector<std::string>{});
    }

    fs::path scratch_;
    std::unique_ptr<ConfigRun> run_;
};

TEST_F(DosPrinting, EveryJobReachesItsFileByteForByteAndTheExitCodeIsTheRuns) {
    PrintScript s;
    const StepId screen = s.screen();
    // Job 1: every route, changed in mid-line, and every byte value by each;
    // closing the printer handle ends it.
    s.call(dos::openCall(0x3D, "PRN", 8));
    s.bios(0, "Every route: INT 17h on LPT1, ");
    s.dos05("INT 21h AH=05h, ");
    s.write(4, "the standard printer ");
    s.bios(2, "(LPT3 by INT 17h) ");
    s.write(8, "and a handle on PRN.\r\n");
    s.bios(0, everyByte());
    s.dos05(everyByte());
    s.write(4, everyByte());
    s.write(8, everyByte());
    s.call(dos::closeCall(8));
    s.jobEnds();
    // An open and a close of LPT1 with nothing between: no job.
    s.call(dos::openCall(0x3D, "LPT1", 9));
    s.call(dos::closeCall(9));
    // Job 2: LPT1 opened, written and closed.
    s.call(dos::openCall(0x3D, "LPT1", 9));
    s.write(9, "LPT1 opened, written and closed: a job of its own.\r\n\f");
    s.call(dos::closeCall(9));
    s.jobEnds();
    // Job 3: long, many times the resident program's buffer, by every route.
    s.call(dos::openCall(0x3C, "lpt2:", 10));
    const std::vector<std::size_t> sizes = {1, 4097, 333, 8000, 2500};
    std::size_t longJob = 0;
    for (std::size_t piece = 0; longJob < 70000; ++piece) {
        const std::string bytes = noise(sizes[piece % sizes.size()], static_cast<std::uint32_t>(piece));
        switch (piece % 4) {
            case 0: s.bios(static_cast<int>(piece % 3), bytes); break;
            case 1: s.dos05(bytes); break;
            case 2: s.write(4, bytes); break;
            default: s.write(10, bytes); break;
        }
        longJob += bytes.size();
    }
    s.call(dos::closeCall(10));
    s.jobEnds();
    // Job 4: ended by the end of the program, with its exit code.
    s.bios(0, "The last job, ended with the program.\r\n");
    s.jobEnds();
    s.end(EndBy::function4Ch, 3);
    const std::vector<std::string> sent = s.jobs();
    ASSERT_EQ(sent.size(), 4u);
    ASSERT_GE(sent[2].size(), 65536u);

    startSession(s);
    const auto status = run_->session().waitForExit(90s);
    ASSERT_TRUE(status.has_value()) << "DOSBox did not end\n" << run_->session().joinedText();
    EXPECT_EQ(*status, 3) << "ZR.EXE's exit code\n" << run_->session().joinedText();

    const std::vector<fs::path> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), sent.size()) << ::testing::PrintToString(namesIn(print()));
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(jobs[i].string());
        EXPECT_TRUE(jobs[i].filename().string().ends_with("_00" + std::to_string(i + 1) + ".prn"));
        EXPECT_EQ(dos::firstDifference(sent[i], readBytes(jobs[i])), "");
        EXPECT_EQ(readBytes(pdfOf(jobs[i])).substr(0, 5), "%PDF-");
    }
    const CommandResult text = runCommand({"pdftotext", pdfOf(jobs[1]).string(), "-"});
    EXPECT_NE(text.output.find("LPT1 opened, written and closed: a job of its own."), std::string::npos) << text.output;

    // The print directory once, then each job by its name with what the print
    // helper said of it (the codes it passed over, its pages) on its line, in
    // print order, then how to send them.
    EXPECT_TRUE(run_->session().waitForJoinedText("zrconfig: ZR.EXE ended with exit code 3; it printed 4 jobs\n"
                                                  "zrconfig: in " + print().string() + ":\n", 2s))
        << run_->session().joinedText();
    const std::string shown = run_->session().joinedText();
    std::size_t at = shown.find("zrconfig: in " + print().string() + ":\n");
    for (const fs::path& job : jobs) {
        const std::size_t named = shown.find("\nzrconfig:   " + job.filename().string() + ": ", at);
        ASSERT_NE(named, std::string::npos) << shown;
        const std::size_t end = shown.find('\n', named + 1);
        EXPECT_NE(shown.substr(named, end - named).find(" (ESC/P, A4)"), std::string::npos) << shown;
        at = end;
    }
    EXPECT_EQ(shown.find("\nzrconfig: to print them: ZR_PRINTER=QUEUE for every job, lp -d QUEUE FILE.pdf\n", at), at)
        << shown;

    // The DOS screen as ZR.EXE found it: clean, the cursor at its top left.
    std::string message;
    ASSERT_TRUE(s.readAnswers(readBytes(run_->session().workDirectory() / "PRTEST.OUT"), message)) << message;
    EXPECT_EQ(s.printingFailures(), std::vector<std::string>{});
    const dos::ScreenAnswer dosScreen = s.screenAnswer(screen);
    for (const std::string& row : dosScreen.rows) EXPECT_EQ(row, std::string(80, ' '));
    EXPECT_EQ(dosScreen.cursorRow, 0);
    EXPECT_EQ(dosScreen.cursorColumn, 0);

    expectDosBoxQuiet();
    expectNothingLeft();
    EXPECT_EQ(run_->session().sttyAfter(), run_->session().sttyBefore());
}

// A script that prints a job and then waits far longer than any test.
PrintScript aJobThenAWait() {
    PrintScript s;
    s.bios(0, noise(6000, 1));
    s.dos05(noise(4000, 2));
    s.pause(2000);
    return s;
}

TEST_F(DosPrinting, DosBoxKilledInTheMiddleOfAJobLeavesThatJobCollected) {
    const PrintScript s = aJobThenAWait();
    startSession(s);
    ASSERT_TRUE(spoolHolds(s.jobs().at(0), 60s)) << run_->session().joinedText();
    const std::vector<pid_t> children = dosboxChildrenOf(static_cast<pid_t>(run_->session().programPid()));
    ASSERT_EQ(children.size(), 1u) << "DOSBox is not the utility's one DOSBox";
    ::kill(children[0], SIGKILL);

    const auto status = run_->session().waitForExit(30s);
    ASSERT_TRUE(status.has_value()) << run_->session().joinedText();
    EXPECT_EQ(*status, 125);
    const std::vector<fs::path> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(dos::firstDifference(s.jobs().at(0), readBytes(jobs[0])), "");
    EXPECT_TRUE(run_->session().waitForJoinedText(
        "zrconfig: DOSBox was ended by signal 9 (SIGKILL) before ZR.EXE ended; it printed 1 job\n"
        "zrconfig: in " + print().string() + ":\nzrconfig:   " + jobs[0].filename().string() + ": ", 2s))
        << run_->session().joinedText();
    EXPECT_TRUE(run_->session().waitForJoinedText("zrconfig: DOSBox's messages are in " + log().string(), 2s))
        << run_->session().joinedText();
    expectDosBoxQuiet(false);
    expectNothingLeft();
    EXPECT_EQ(run_->session().sttyAfter(), run_->session().sttyBefore());
}

TEST_F(DosPrinting, ASignalToTheUtilityClosesDosBoxAndIsReported) {
    const PrintScript s = aJobThenAWait();
    startSession(s);
    ASSERT_TRUE(spoolHolds(s.jobs().at(0), 60s)) << run_->session().joinedText();
    const pid_t utility = static_cast<pid_t>(run_->session().programPid());
    const std::vector<pid_t> children = dosboxChildrenOf(utility);
    ASSERT_EQ(children.size(), 1u);
    run_->session().signalProgram(SIGTERM);

    const auto status = run_->session().waitForExit(30s);
    ASSERT_TRUE(status.has_value()) << run_->session().joinedText();
    EXPECT_EQ(*status, 128 + SIGTERM);
    EXPECT_NE(::kill(children[0], 0), 0) << "DOSBox still runs";
    const std::vector<fs::path> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(dos::firstDifference(s.jobs().at(0), readBytes(jobs[0])), "");
    EXPECT_TRUE(run_->session().waitForJoinedText(
        "zrconfig: ended by signal 15 (SIGTERM): DOSBox was closed before ZR.EXE ended; it printed 1 job\n"
        "zrconfig: in " + print().string() + ":\nzrconfig:   " + jobs[0].filename().string() + ": ", 2s))
        << run_->session().joinedText();
    expectDosBoxQuiet();
    expectNothingLeft();
    EXPECT_EQ(run_->session().sttyAfter(), run_->session().sttyBefore());
}


// The most a job holds.
constexpr std::uint64_t kMostJobBytes = 64u << 20;

// The time of a job file's name, in seconds of its day.
int secondsOf(const fs::path& job) {
    const std::string name = job.filename().string();  // YYYY-MM-DD_HH-MM-SS_NNN.prn
    return std::stoi(name.substr(11, 2)) * 3600 + std::stoi(name.substr(14, 2)) * 60 + std::stoi(name.substr(17, 2));
}

// Seven jobs, the fourth printed after a pause: each is named by the DOS clock at
// its first byte, so the names keep the print order and show the pause, and the
// end of the run is eleven lines at most, none wider than 80 columns.
TEST_F(DosPrinting, JobsAreNamedByWhenTheyBeganAndTheEndIsAFewLines) {
    PrintScript s;
    for (int job = 1; job <= 7; ++job) {
        if (job == 4) s.pause(55);  // three seconds
        s.call(dos::openCall(0x3D, "PRN", 8));
        s.write(8, "Job " + std::to_string(job) + " of the day's reports.\r\n\f");
        s.call(dos::closeCall(8));
        s.jobEnds();
    }
    startSession(s);
    const auto status = run_->session().waitForExit(90s);
    ASSERT_TRUE(status.has_value()) << run_->session().joinedText();
    EXPECT_EQ(*status, 0) << run_->session().joinedText();
    const std::vector<fs::path> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), 7u) << ::testing::PrintToString(namesIn(print()));
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(readBytes(jobs[i]), "Job " + std::to_string(i + 1) + " of the day's reports.\r\n\f");
        EXPECT_TRUE(jobs[i].filename().string().ends_with("_00" + std::to_string(i + 1) + ".prn")) << jobs[i];
    }
    const int pause = (secondsOf(jobs[3]) - secondsOf(jobs[2]) + 86400) % 86400;
    EXPECT_GE(pause, 2) << jobs[2] << " " << jobs[3];
    EXPECT_LT(pause, 60) << jobs[2] << " " << jobs[3];
    const std::vector<std::string> lines = linesFromTheHandOff();
    ASSERT_FALSE(lines.empty()) << run_->session().joinedText();
    EXPECT_LE(lines.size(), 11u) << run_->session().joinedText();
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(lines.back(), "zrconfig: to print them: ZR_PRINTER=QUEUE for every job, lp -d QUEUE FILE.pdf");
}

// A program that never stops printing: its job stops growing at 64 MiB, the rest
// is dropped without the program noticing, and the end line says how much.
TEST_F(DosPrinting, AnEndlessJobStopsAt64MiBAndSaysWhatWasDropped) {
    PrintScript s;
    s.call(dos::openCall(0x3D, "PRN", 8));
    const StepId flood = s.flood(8, 9000, std::string(8000, '\0'));
    s.call(dos::closeCall(8));
    s.end(EndBy::function4Ch, 5);
    startSession(s);
    const auto status = run_->session().waitForExit(240s);
    ASSERT_TRUE(status.has_value()) << run_->session().joinedText();
    EXPECT_EQ(*status, 5) << run_->session().joinedText();
    std::string message;
    ASSERT_TRUE(s.readAnswers(readBytes(run_->session().workDirectory() / "PRTEST.OUT"), message)) << message;
    EXPECT_EQ(s.printAnswer(flood).bad, 0) << "the program noticed the cut";
    const std::vector<fs::path> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), 1u) << ::testing::PrintToString(namesIn(print())) << run_->session().joinedText();
    EXPECT_EQ(fs::file_size(jobs[0]), kMostJobBytes);
    const std::uint64_t dropped = s.floodedBytes() - kMostJobBytes;
    EXPECT_TRUE(run_->session().waitForJoinedText(
        std::to_string(dropped) + " bytes dropped: a job holds at most 64 MiB", 2s))
        << run_->session().joinedText();
    expectNothingLeft();
}

// The spool on a small file system that the job would fill: the utility sees
// the room run low and stops the spool; the cut is said, and the exit code, made
// at its full size when the program loaded, still reaches the utility.
TEST_F(DosPrinting, AFullSpoolStopsTheJobAndTheExitCodeStillArrives) {
    if (!smallSpool("8m")) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root): " << std::strerror(errno);
    PrintScript s;
    s.call(dos::openCall(0x3D, "PRN", 8));
    const StepId flood = s.flood(8, 2000, std::string(8000, 'x'));
    s.call(dos::closeCall(8));
    s.end(EndBy::function4Ch, 6);
    startSession(s);
    const auto status = run_->session().waitForExit(120s);
    ASSERT_TRUE(status.has_value()) << run_->session().joinedText();
    EXPECT_EQ(*status, 6) << run_->session().joinedText();
    std::string message;
    ASSERT_TRUE(s.readAnswers(readBytes(run_->session().workDirectory() / "PRTEST.OUT"), message)) << message;
    EXPECT_EQ(s.printAnswer(flood).bad, 0) << "the program noticed the cut";
    const std::vector<fs::path> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), 1u);
    const std::uint64_t kept = fs::file_size(jobs[0]);
    EXPECT_LT(kept, 8u << 20);
    EXPECT_EQ(readBytes(jobs[0]), std::string(kept, 'x'));
    EXPECT_TRUE(run_->session().waitForJoinedText(
        std::to_string(s.floodedBytes() - kept) + " bytes dropped: the spool's disk ran low", 2s))
        << run_->session().joinedText();
    expectNothingLeft();
}

// The utility killed while DOSBox prints: DOSBox, ended too, leaves the run's
// private directory with its spool; the next run collects the job into the print
// directory and names it, and nothing of the first run is left.
TEST_F(DosPrinting, AKilledRunsJobIsCollectedByTheNext) {
    const PrintScript first = aJobThenAWait();
    startSession(first);
    ASSERT_TRUE(spoolHolds(first.jobs().at(0), 60s)) << run_->session().joinedText();
    const pid_t utility = static_cast<pid_t>(run_->session().programPid());
    const std::vector<pid_t> children = dosboxChildrenOf(utility);
    ASSERT_EQ(children.size(), 1u);
    ::kill(utility, SIGKILL);
    ::kill(children[0], SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (::kill(children[0], 0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(jobFiles().empty());
    run_.reset();

    PrintScript second;
    second.bios(0, "the second run's own job\r\n\f");
    second.jobEnds();
    startSession(second);
    const auto status = run_->session().waitForExit(90s);
    ASSERT_TRUE(status.has_value()) << run_->session().joinedText();
    EXPECT_EQ(*status, 0);
    const std::vector<fs::path> jobs = jobFiles();
    ASSERT_EQ(jobs.size(), 2u) << ::testing::PrintToString(namesIn(print()));
    std::vector<std::string> contents;
    for (const fs::path& job : jobs) contents.push_back(readBytes(job));
    EXPECT_NE(std::find(contents.begin(), contents.end(), first.jobs().at(0)), contents.end());
    EXPECT_NE(std::find(contents.begin(), contents.end(), second.jobs().at(0)), contents.end());
    EXPECT_TRUE(run_->session().waitForJoinedText("zrconfig: a run that was cut short left 1 job, collected now", 2s))
        << run_->session().joinedText();
    expectNothingLeft();
}

}  // namespace
}  // namespace zr::e2e
