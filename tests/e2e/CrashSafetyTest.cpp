// The real program in a pseudo-terminal, on a real directory, killed at random
// moments around its save: ZR.CNF is always either the old file or the complete
// new one, and the next run reads it. A termination signal on the screen hands the
// terminal back and leaves the old file alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/DriveSet.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/FullPass.h"
#include "tests/doubles/KeyScript.h"
#include "tests/e2e/PtyProgram.h"

namespace zr::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::Entries;
using test::configFileOf;

// ZR.CNF before the run, what one pass through the eight fields types, and the
// entries it makes.
const Entries& kOldEntries = test::kPassOldEntries;
const std::string kPassKeys = test::terminalBytes(test::kPassKeys);
const Entries& kNewEntries = test::kPassNewEntries;

const std::string kDrivePrompt = "ENTER DATA DISK DRIVE LETTER (A,B,C,D)";
const std::string kFieldLabel = "PRINTER INITIALIZATION";
const std::string kQuestion = "Is change Correct(Y/N)";
const std::string kReplacementPrefix = ".ZR.CNF.tmp-";

const std::string kOldFile = configFileOf(kOldEntries);
const std::string kNewFile = configFileOf(kNewEntries);

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

int replacementsIn(const fs::path& dir) {
    int n = 0;
    for (const auto& name : namesIn(dir)) n += name.rfind(kReplacementPrefix, 0) == 0;
    return n;
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("ZRCONFIG_BINARY");
        ASSERT_NE(binary, nullptr) << "ZRCONFIG_BINARY is not set";
        binary_ = binary;
        ASSERT_TRUE(fs::exists(binary_)) << binary_;
        std::string pattern = (fs::temp_directory_path() / "zrcrash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // The directory as a run finds it: the old ZR.CNF and nothing else.
    void resetDirectory() {
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        writeFile(dir_ / "ZR.CNF", kOldFile);
    }

    PtyProgram::Options options() const { return {binary_, dir_}; }

    // Drive B (the current directory), then waits for the first field.
    static void chooseDriveB(PtyProgram& program) {
        ASSERT_TRUE(program.waitForOutput(kDrivePrompt)) << program.output();
        ASSERT_TRUE(program.waitUntilReading());
        const std::size_t mark = program.output().size();
        program.type("b");
        ASSERT_TRUE(program.waitForOutput(kFieldLabel, mark)) << program.output();
        ASSERT_TRUE(program.waitUntilReading());
    }

    // Drive B, the pass through the eight fields, up to the confirmation waiting
    // for its key.
    static void runToConfirmation(PtyProgram& program) {
        chooseDriveB(program);
        if (::testing::Test::HasFatalFailure()) return;
        const std::size_t mark = program.output().size();
        program.type(kPassKeys);
        ASSERT_TRUE(program.waitForOutput(kQuestion, mark)) << program.output();
        ASSERT_TRUE(program.waitUntilReading());
    }

    // A following run of the program: it must read ZR.CNF (the screen shows the
    // colour 1 of `entries`, not the defaults); Escape then leaves without saving.
    void expectTheNextRunReads(const Entries& entries, const std::string& trial) {
        const std::set<std::string> before = namesIn(dir_);
        PtyProgram next(options());
        ASSERT_TRUE(next.start());
        chooseDriveB(next);
        if (HasFatalFailure()) return;
        EXPECT_EQ(next.output().find("USING DEFAULT CONFIGURATION"), std::string::npos) << trial;
        EXPECT_NE(next.output().find("COLOR #1 =" + entries[4]), std::string::npos) << trial << "\n" << next.output();
        next.type("\x1b");
        const auto ending = next.waitForEnd();
        ASSERT_TRUE(ending.has_value()) << trial;
        EXPECT_TRUE(ending->exited && ending->status == 2) << trial;
        EXPECT_EQ(readFile(dir_ / "ZR.CNF"), configFileOf(entries)) << trial;
        EXPECT_EQ(namesIn(dir_), before) << trial;
    }

    std::string binary_;
    fs::path dir_;
};

// How a trial ended, as counted and reported.
enum class Outcome {
    KilledBeforeSave,       // old file, nothing else
    KilledDuringSave,       // old file and a replacement left behind
    KilledAfterSave,        // new file, the program was still running
    EndedBeforeKill,        // new file, the program had ended by itself (saved, no ZR.EXE: 6)
};

const char* nameOf(Outcome o) {
    switch (o) {
    case Outcome::KilledBeforeSave: return "killed before the save (old file)";
    case Outcome::KilledDuringSave: return "killed during the save (old file, replacement left)";
    case Outcome::KilledAfterSave: return "killed after the save (new file)";
    case Outcome::EndedBeforeKill: return "ended before the kill (new file)";
    }
    return "?";
}

TEST_F(CrashSafety, AKillAroundTheSaveLeavesTheOldFileOrTheCompleteNewOne) {
    constexpr int kTrials = 300;
    constexpr auto kBudget = 45s;  // the trials stop early rather than run long

    // How long the program takes from the confirmation's Enter to its end (it
    // saves, then ends since there is no ZR.EXE), the median of a few runs:
    // the kills are spread over 1.2 times that, so that they land before the
    // replacement is made, while it is written and flushed, after it took the old
    // file's place, and after the program has ended.
    std::vector<std::chrono::microseconds> spans;
    for (int run = 0; run < 5; ++run) {
        resetDirectory();
        PtyProgram program(options());
        ASSERT_TRUE(program.start());
        runToConfirmation(program);
        if (HasFatalFailure()) return;
        const auto pressed = Clock::now();
        program.type("\r");
        const auto ending = program.waitForEnd();
        ASSERT_TRUE(ending.has_value()) << program.output();
        spans.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - pressed));
        ASSERT_TRUE(ending->exited);
        EXPECT_EQ(ending->status, 6) << "saved, and there is no ZR.EXE";
        ASSERT_EQ(readFile(dir_ / "ZR.CNF"), kNewFile) << "the pass must make the new file";
        ASSERT_EQ(namesIn(dir_), std::set<std::string>{"ZR.CNF"});
    }
    std::sort(spans.begin(), spans.end());
    const auto span = spans[spans.size() / 2];
    const auto spread = span * 6 / 5;

    std::mt19937 random(20240611u);
    std::uniform_int_distribution<long> delayOf(0, static_cast<long>(spread.count()));
    // A sleep, however short, takes some tens of microseconds, about as long as the
    // program needs to read the Enter and make the replacement: one kill in ten
    // comes at once, without a sleep.
    std::uniform_int_distribution<int> atOnce(0, 9);
    std::map<Outcome, int> outcomes;
    bool leftoverCleaned = false;
    const auto started = Clock::now();
    int trials = 0;
    for (; trials < kTrials && Clock::now() - started < kBudget; ++trials) {
        resetDirectory();
        PtyProgram program(options());
        ASSERT_TRUE(program.start());
        runToConfirmation(program);
        if (HasFatalFailure()) return;
        const std::chrono::microseconds delay{atOnce(random) == 0 ? 0 : delayOf(random)};
        program.type("\r");
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        program.signal(SIGKILL);
        const auto ending = program.waitForEnd();
        ASSERT_TRUE(ending.has_value()) << "trial " << trials;

        const std::string after = readFile(dir_ / "ZR.CNF");
        ASSERT_TRUE(after == kOldFile || after == kNewFile)
            << "trial " << trials << " after " << delay.count() << " us: ZR.CNF holds " << after.size() << " bytes";
        const int replacements = replacementsIn(dir_);
        ASSERT_LE(replacements, 1);
        if (after == kNewFile) {
            ASSERT_EQ(replacements, 0) << "a committed replacement has gone";
        }
        // Only ZR.CNF and possibly one replacement: nothing else was made.
        ASSERT_EQ(namesIn(dir_).size(), 1u + static_cast<std::size_t>(replacements));

        const Outcome outcome = after == kOldFile
                                    ? (replacements ? Outcome::KilledDuringSave : Outcome::KilledBeforeSave)
                                    : (ending->exited ? Outcome::EndedBeforeKill : Outcome::KilledAfterSave);
        if (ending->exited) {
            EXPECT_EQ(ending->status, 6) << "trial " << trials;
        }
        ++outcomes[outcome];

        // A following run reads what is there.
        expectTheNextRunReads(after == kOldFile ? kOldEntries : kNewEntries, "trial " + std::to_string(trials));
        if (HasFatalFailure()) return;

        // Once: a following run of the program saves past the replacement left behind,
        // which it removes.
        if (outcome == Outcome::KilledDuringSave && !leftoverCleaned) {
            leftoverCleaned = true;
            PtyProgram next(options());
            ASSERT_TRUE(next.start());
            runToConfirmation(next);
            if (HasFatalFailure()) return;
            EXPECT_EQ(next.output().find("USING DEFAULT CONFIGURATION"), std::string::npos);
            next.type("\r");
            const auto nextEnding = next.waitForEnd();
            ASSERT_TRUE(nextEnding.has_value());
            EXPECT_TRUE(nextEnding->exited && nextEnding->status == 6);
            EXPECT_EQ(readFile(dir_ / "ZR.CNF"), kNewFile);
            EXPECT_EQ(namesIn(dir_), std::set<std::string>{"ZR.CNF"});
        }
    }

    std::string summary = std::to_string(trials) + " trials, kills 0.." + std::to_string(spread.count()) +
                          " us after the Enter (Enter to end: " + std::to_string(span.count()) + " us):";
    for (const auto& [outcome, count] : outcomes) summary += std::string("\n  ") + nameOf(outcome) + ": " + std::to_string(count);
    std::printf("%s\n", summary.c_str());
    RecordProperty("trials", trials);
    for (const auto& [outcome, count] : outcomes) RecordProperty(nameOf(outcome), count);

    EXPECT_GE(trials, 50) << "too few trials in the time budget\n" << summary;
    // The kills must reach both sides of the save for the trials to show anything.
    EXPECT_GT(outcomes[Outcome::KilledBeforeSave] + outcomes[Outcome::KilledDuringSave], 0) << summary;
    EXPECT_GT(outcomes[Outcome::KilledAfterSave] + outcomes[Outcome::EndedBeforeKill], 0) << summary;
}

TEST_F(CrashSafety, TheNextRunOfTheProgramReadsTheFilePastAReplacementLeftBehind) {
    // What a killed save leaves: the old file and a replacement of a writer that is
    // gone, already holding the new record.
    resetDirectory();
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    writeFile(dir_ / (kReplacementPrefix + std::to_string(gone) + "-Ab12Cd"), kNewFile);

    PtyProgram program(options());
    ASSERT_TRUE(program.start());
    chooseDriveB(program);
    if (HasFatalFailure()) return;
    // The screen shows the old file's colours, not the defaults.
    EXPECT_EQ(program.output().find("USING DEFAULT CONFIGURATION"), std::string::npos);
    EXPECT_NE(program.output().find("COLOR #1 = 3"), std::string::npos) << program.output();
    program.type("\x1b");  // Escape: nothing is written
    const auto ending = program.waitForEnd();
    ASSERT_TRUE(ending.has_value());
    EXPECT_TRUE(ending->exited && ending->status == 2);
    EXPECT_EQ(readFile(dir_ / "ZR.CNF"), kOldFile);
}

// Where the termination signal comes.
struct Moment {
    const char* name;
    bool atField;         // else at the drive prompt
    const char* typed;    // keys typed in the first field before the signal
    bool atConfirmation;  // the whole pass typed, the question waiting
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class TerminationSignal : public CrashSafety, public ::testing::WithParamInterface<Moment> {};

TEST_P(TerminationSignal, HandsTheTerminalBackEndsWith143AndLeavesTheOldFile) {
    const Moment& m = GetParam();
    resetDirectory();
    PtyProgram program(options());
    ASSERT_TRUE(program.start());
    if (m.atConfirmation) {
        runToConfirmation(program);
    } else if (m.atField) {
        chooseDriveB(program);
        if (HasFatalFailure()) return;
        program.type(m.typed);
        ASSERT_TRUE(program.waitUntilReading());
    } else {
        ASSERT_TRUE(program.waitForOutput(kDrivePrompt)) << program.output();
        ASSERT_TRUE(program.waitUntilReading());
    }
    if (HasFatalFailure()) return;
    const std::string modesWhileRunning = program.modesNow();

    program.signal(SIGTERM);
    const auto ending = program.waitForEnd();
    ASSERT_TRUE(ending.has_value()) << "the program did not end";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->status;
    EXPECT_EQ(ending->status, 128 + SIGTERM);

    // The terminal as the program found it: its modes, the normal screen, a cursor.
    EXPECT_NE(modesWhileRunning, program.modesAtStart()) << "the program never set its own modes";
    EXPECT_EQ(program.modesNow(), program.modesAtStart());
    const std::string& out = program.output();
    const auto entered = out.rfind("\x1b[?1049h");
    EXPECT_TRUE(entered == std::string::npos || out.find("\x1b[?1049l", entered) != std::string::npos)
        << "the alternate screen was not left";
    const auto hidden = out.rfind("\x1b[?25l");
    EXPECT_TRUE(hidden == std::string::npos || out.find("\x1b[?25h", hidden) != std::string::npos)
        << "the cursor was left hidden";

    EXPECT_EQ(readFile(dir_ / "ZR.CNF"), kOldFile);
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"ZR.CNF"});
}

INSTANTIATE_TEST_SUITE_P(CrashSafety, TerminationSignal,
                         ::testing::Values(Moment{"AtTheDrivePrompt", false, "", false},
                                           Moment{"InTheFirstField", true, "27 6", false},
                                           Moment{"AtTheConfirmation", false, "", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::e2e
