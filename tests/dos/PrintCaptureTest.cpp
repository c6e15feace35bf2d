// The resident printer program ZRPRINT.COM in the real DOSBox, run headless: the
// DOS test program PRTEST.EXE, started after it as the main program, prints by
// every route a DOS program has. The spool directory must then hold exactly the
// bytes it sent, split into jobs where a job ends, and the main program's exit
// code; every call that is not printing must come back as DOS answers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dossession/SpoolContract.h"
#include "tests/dos/DosBoxRun.h"
#include "tests/dos/PrintScript.h"

namespace zr::dos {
namespace {

using spool::JobState;
using spool::jobFileName;
using namespace std::chrono_literals;

constexpr auto kRunLimit = 90s;
// Ticks of the BIOS timer, 18.2 a second: a pause shorter than a job's quiet
// time, and one longer.
constexpr int kShortPause = 36;  // 2 s
constexpr int kLongPause = 110;  // 6 s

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

// The spool holds these jobs, complete, and nothing but the files of ZRPRINT.
void expectSpool(const fs::path& spool, const std::vector<std::string>& jobs, const std::string& exitRecord) {
    std::vector<std::string> names = {spool::kExitRecord};
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        names.push_back(spool::jobInfoName(static_cast<int>(i + 1)));
        names.push_back(jobFileName(static_cast<int>(i + 1), JobState::complete));
    }
    names.push_back(spool::kResidentMarker);
    ASSERT_EQ(namesIn(spool), names);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string name = jobFileName(static_cast<int>(i + 1), JobState::complete);
        EXPECT_EQ(firstDifference(jobs[i], readBytes(spool / name)), "") << name;
    }
    EXPECT_EQ(readBytes(spool / spool::kExitRecord), exitRecord);
    // Each job's information: a date, and nothing dropped.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::optional<spool::JobInfo> info =
            spool::parseJobInfo(readBytes(spool / spool::jobInfoName(static_cast<int>(i + 1))));
        ASSERT_TRUE(info.has_value()) << "job " << i + 1;
        EXPECT_EQ(info->dropped, 0u);
    }
    EXPECT_EQ(readBytes(spool / spool::kResidentMarker), "");
}

// The child program's script: it prints into the job of the main program.
PrintScript childScript() {
    PrintScript child;
    child.dos05("the child by AH=05h ");
    child.write(4, "and by handle 4, ");
    return child;
}

class PrintCapture : public ::testing::Test {
protected:
    void SetUp() override { ZR_REQUIRE_DOSBOX(); }

    // Writes the script as MAIN.SCR, runs these start-up lines in DOSBox until it
    // ends, and reads the answers.
    void runScript(PrintScript& script, const std::vector<std::string>& lines) {
        writeBytes(run_.driveC() / "MAIN.SCR", script.bytes());
        writeBytes(run_.driveC() / "CHILD.SCR", childScript().bytes());
        run_.start(lines);
        const std::optional<int> status = run_.wait(kRunLimit);
        ASSERT_TRUE(status.has_value()) << "DOSBox did not end\n" << run_.output();
        ASSERT_EQ(*status, 0) << run_.output();
        std::string message;
        ASSERT_TRUE(script.readAnswers(readBytes(run_.driveC() / "MAIN.OUT"), message))
            << message << "\n" << run_.output();
    }

    DosBoxRun run_;
};

struct BiosCase {
    const char* what;
    std::uint16_t ax;
    std::uint16_t dx;
    std::uint16_t answer;  // AX
};

// INT 17h calls that print nothing: a status of "selected, not busy, no error"
// for LPT1 to LPT3, every register as it was for anything else.
const std::vector<BiosCase> kBiosCalls = {
    {"status of LPT1", 0x0200, 0, 0x9000},
    {"initialise LPT2", 0x0100, 1, 0x9000},
    {"status of LPT3", 0x02FF, 2, 0x90FF},
    {"print on a fourth port", 0x0041, 3, 0x0041},
    {"status of port 100h", 0x0200, 0x100, 0x0200},
    {"function 03h", 0x0300, 0, 0x0300},
    {"function FFh", 0xFF41, 1, 0xFF41},
};

TEST_F(PrintCapture, EveryRouteReachesTheSpoolInOrderJobByJob) {
    PrintScript s;
    // Job 1: every route, changing in mid-line, and every byte value by each;
    // the INT 17h calls that print nothing answered in between.
    s.call(openCall(0x3D, "PRN", 8));
    s.bios(0, "Every route: LPT1 by INT 17h, ");
    s.dos05("INT 21h AH=05h, ");
    s.write(4, "standard printer, ");
    s.bios(1, "LPT2, ");
    s.bios(2, "LPT3 and ");
    s.write(8, "a handle on PRN.\r\n");
    std::vector<StepId> biosSteps;
    for (const BiosCase& c : kBiosCalls) {
        Call call = biosCall(c.ax, c.dx);
        call.in.bx = 0x1111;
        call.in.cx = 0x2222;
        call.in.si = 0x3333;
        call.in.di = 0x4444;
        biosSteps.push_back(s.call(call));
    }
    const StepId standardPrinter = s.call(dosCall({.ax = 0x4400, .bx = 4}));
    s.bios(0, everyByte());
    s.dos05(everyByte());
    s.write(4, everyByte());
    s.write(8, everyByte());
    s.call(closeCall(8));
    s.jobEnds();

    // Jobs 2 and 3: a duplicated handle prints, and closing one of them ends the job.
    s.call(openCall(0x3D, "LPT1", 5));
    s.write(5, "LPT1, ");
    s.call(duplicateCall(5, 6));
    s.write(6, "its duplicate, ");
    s.call(forceDuplicateCall(5, 12));
    s.write(12, "and handle 12 made one.\r\n");
    s.call(closeCall(6));
    s.jobEnds();
    s.write(5, "The first handle after that close: the next job.\r\n");
    s.call(closeCall(12));
    s.jobEnds();
    s.call(closeCall(5));
    // An open and a close of LPT1 with nothing printed between: no job.
    s.call(openCall(0x3D, "LPT1", 7));
    s.call(closeCall(7));

    // Job 4: long, filling the 4096-byte buffer many times over, by every route in
    // pieces of many sizes.
    s.call(openCall(0x3D, "LPT3:", 10));
    const std::vector<std::size_t> sizes = {1, 7, 100, 999, 2500, 4096, 4097, 3000, 8000};
    std::size_t longJob = 0;
    for (std::size_t piece = 0; longJob < 80000; ++piece) {
        const std::string bytes = noise(sizes[piece % sizes.size()], static_cast<std::uint32_t>(piece));
        switch (piece % 4) {
            case 0: s.bios(static_cast<int>(piece % 3), bytes); break;
            case 1: s.dos05(bytes); break;
            case 2: s.write(4, bytes); break;
            default: s.write(10, bytes); break;
        }
        longJob += bytes.size();
    }
    s.call(closeCall(10));
    s.jobEnds();

    // Job 5: a child prints into the job, and its end is not the main program's;
    // a pause shorter than the job's quiet time keeps the job.
    s.bios(0, "Before the child, ");
    const StepId child = s.exec("PRTEST.EXE", "77 CHILD.SCR");
    s.sentByAnother(childScript().jobs().at(0));
    s.bios(0, "after it; a pause of 2 s ");
    s.pause(kShortPause);
    s.dos05("is no end of a job.\r\n");
    // 6 s without printing end it.
    s.pause(kLongPause);
    s.jobEnds();
    // Job 6: ended by the end of the program.
    s.write(4, "After 6 s of quiet: a job of its own.\r\n");
    s.jobEnds();

    runScript(s, {"ZRPRINT S:", "PRTEST 3 MAIN.SCR"});
    const std::vector<std::string> jobs = s.jobs();
    ASSERT_EQ(jobs.size(), 6u);
    EXPECT_GE(jobs[3].size(), 65536u);
    expectSpool(run_.spool(), jobs, "003\r\n");

    EXPECT_EQ(s.printingFailures(), std::vector<std::string>{});
    for (std::size_t i = 0; i < kBiosCalls.size(); ++i) {
        SCOPED_TRACE(kBiosCalls[i].what);
        const CallAnswer a = s.callAnswer(biosSteps[i]);
        EXPECT_EQ(a.ax, kBiosCalls[i].answer);
        EXPECT_EQ(a.dx, kBiosCalls[i].dx);
        EXPECT_EQ((std::vector<std::uint16_t>{a.bx, a.cx, a.si, a.di, a.bp, a.ds, a.es}),
                  (std::vector<std::uint16_t>{0x1111, 0x2222, 0x3333, 0x4444, 0x5A5A, 0, 0}));
    }
    // Handle 4 is a printer device, as on a PC.
    EXPECT_EQ(s.callAnswer(standardPrinter).dx, 0x80A0);
    const ExecAnswer started = s.execAnswer(child);
    EXPECT_EQ(started.carry, 0);
    EXPECT_EQ(started.childCode, 77);
}

// How DOS resolves a name given to an open or create, and what the program then
// finds: a printer (its bytes a job of their own, closed after them), DOS's
// error, or an ordinary file of that name.
enum class Outcome { printer, error, file };

struct NameCase {
    const char* name;
    std::uint8_t function;  // 3Ch, 3Dh, 5Bh or 6Ch
    Outcome outcome;
    std::uint16_t error;    // for Outcome::error
};

const std::vector<NameCase> kNames = {
    {"PRN", 0x3D, Outcome::printer, 0},
    {"prn", 0x3C, Outcome::printer, 0},
    {"PRN:", 0x3D, Outcome::printer, 0},
    {"lpt1:", 0x6C, Outcome::printer, 0},
    {"LPT2", 0x3D, Outcome::printer, 0},
    {"LPT3", 0x3C, Outcome::printer, 0},
    {"Lpt3:", 0x3D, Outcome::printer, 0},
    {"prn.txt", 0x3D, Outcome::printer, 0},
    {"LPT1.TXT", 0x6C, Outcome::printer, 0},
    {"LPT2.DAT", 0x3C, Outcome::printer, 0},
    {"C:LPT1", 0x3D, Outcome::printer, 0},
    {"c:prn", 0x3C, Outcome::printer, 0},
    {"S:LPT2", 0x3D, Outcome::printer, 0},
    {"\\DEV\\PRN", 0x3D, Outcome::printer, 0},
    {"/dev/lpt2", 0x3C, Outcome::printer, 0},
    {"C:\\DEV\\LPT3", 0x6C, Outcome::printer, 0},
    {"SUB\\PRN", 0x3D, Outcome::printer, 0},
    {"C:\\SUB\\lpt2.x", 0x3C, Outcome::printer, 0},
    {"PRN ", 0x3D, Outcome::printer, 0},
    {"NOSUCH\\PRN", 0x3D, Outcome::error, 3},
    {"NOSUCH\\LPT2", 0x3C, Outcome::error, 3},
    {"Q:PRN", 0x3D, Outcome::error, 3},
    {"PRN", 0x5B, Outcome::error, 0x50},
    {"LPT2", 0x5B, Outcome::error, 0x50},
    {"\\DEV\\LPT3", 0x5B, Outcome::error, 0x50},
    {"PRN.TXT.X", 0x3D, Outcome::error, 2},
    {"LPT4", 0x3C, Outcome::file, 0},
    {"LPT0", 0x6C, Outcome::file, 0},
    {"PRNX", 0x3C, Outcome::file, 0},
    {"LPT", 0x3C, Outcome::file, 0},
};

TEST_F(PrintCapture, PrinterNamesOpenAsDosResolvesThem) {
    fs::create_directories(run_.driveC() / "SUB");
    PrintScript s;
    std::vector<StepId> opens;
    for (const NameCase& c : kNames) {
        opens.push_back(s.call(openCall(c.function, c.name, 9)));
        s.write(9, std::string(c.name) + "\r\n", c.outcome == Outcome::printer);
        s.call(closeCall(9));
        s.jobEnds();
    }
    runScript(s, {"ZRPRINT S:", "PRTEST MAIN.SCR"});
    expectSpool(run_.spool(), s.jobs(), "000\r\n");
    EXPECT_EQ(s.printingFailures(), std::vector<std::string>{});

    std::vector<std::string> files = {"CHILD.SCR", "MAIN.OUT", "MAIN.SCR", "PRTEST.EXE", "SUB", "ZRPRINT.COM"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const NameCase& c = kNames[i];
        SCOPED_TRACE(std::string(c.name) + " by function " + std::to_string(c.function));
        const CallAnswer a = s.callAnswer(opens[i]);
        EXPECT_EQ(a.carry(), c.outcome == Outcome::error);
        if (c.outcome == Outcome::error) {
            EXPECT_EQ(a.ax, c.error);
        }
        if (c.outcome == Outcome::file) {
            EXPECT_EQ(readBytes(run_.driveC() / c.name), std::string(c.name) + "\r\n");
            files.push_back(c.name);
        }
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(namesIn(run_.driveC()), files) << "a printer name made a file";
    EXPECT_EQ(namesIn(run_.driveC() / "SUB"), std::vector<std::string>{});
}

// Calls that are not printing, made with and without ZRPRINT: the same
// registers and flags come back.
TEST_F(PrintCapture, OtherCallsComeBackAsDosAnswersThem) {
    PrintScript s;
    auto named = [](Registers in, const std::string& name) {
        Call call = dosCall(in);
        call.data = name + '\0';
        call.dataAtDx = true;
        return call;
    };
    s.call(dosCall({.ax = 0x3000}));
    s.call(dosCall({.ax = 0x1900}));
    const StepId missing = s.call(named({.ax = 0x3D00}, "NOFILE.XYZ"));
    s.call(dosCall({.ax = 0x5900, .bx = 0}));
    s.call(named({.ax = 0x4E00, .cx = 0}, "NOFILE.*"));
    s.call(named({.ax = 0x4300}, "PRTEST.EXE"));
    s.call(dosCall({.ax = 0x4400, .bx = 1}));
    s.call(dosCall({.ax = 0x0B00}));
    const StepId noKey = s.call(dosCall({.ax = 0x0600, .dx = 0x00FF}));
    s.call(dosCall({.ax = 0x3F00, .bx = 99, .cx = 1}));
    s.call(dosCall({.ax = 0x2F00}));
    Call program = named({.ax = 0x3D00}, "PRTEST.EXE");
    program.axToSlot = 11;
    s.call(program);
    Call read = dosCall({.ax = 0x3F00, .cx = 2});
    read.bxSlot = 11;
    read.data = std::string(2, '\0');
    read.dataAtDx = true;
    s.call(read);
    Call seek = dosCall({.ax = 0x4201, .cx = 0, .dx = 0});
    seek.bxSlot = 11;
    s.call(seek);
    s.call(closeCall(11));
    s.call(openCall(0x3C, "PASS.TMP", 11));
    const StepId fileWrite = s.write(11, "not printed", false);
    s.call(closeCall(11));

    PrintScript without = s;
    runScript(s, {"ZRPRINT S:", "PRTEST MAIN.SCR"});
    DosBoxRun plain;
    writeBytes(plain.driveC() / "MAIN.SCR", without.bytes());
    plain.start({"PRTEST MAIN.SCR"});
    const std::optional<int> status = plain.wait(kRunLimit);
    ASSERT_TRUE(status.has_value()) << plain.output();
    std::string message;
    ASSERT_TRUE(without.readAnswers(readBytes(plain.driveC() / "MAIN.OUT"), message)) << message;

    for (StepId step = 0; step < s.steps(); ++step) {
        if (step == fileWrite) {
            EXPECT_EQ(s.writeAnswer(step).ax, without.writeAnswer(step).ax);
            continue;
        }
        const CallAnswer with = s.callAnswer(step);
        const CallAnswer plainAnswer = without.callAnswer(step);
        EXPECT_EQ(with, plainAnswer) << "step " << step << ": AX " << with.ax << " / " << plainAnswer.ax << ", flags "
                                     << with.flags << " / " << plainAnswer.flags;
    }
    EXPECT_TRUE(s.callAnswer(missing).carry());
    EXPECT_EQ(s.callAnswer(missing).ax, 2);
    EXPECT_TRUE(s.callAnswer(noKey).zero());
    EXPECT_EQ(readBytes(run_.driveC() / "PASS.TMP"), "not printed");
    EXPECT_EQ(namesIn(run_.spool()), (std::vector<std::string>{spool::kExitRecord, spool::kResidentMarker}));
}

struct EndCase {
    const char* name;
    EndBy how;
    const char* exitRecord;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class MainProgramEnd : public PrintCapture, public ::testing::WithParamInterface<EndCase> {};

// However the main program ends, its job ends and its exit code is recorded,
// not its child's; the code on the command line is 9.
TEST_P(MainProgramEnd, EndsTheJobAndRecordsTheExitCode) {
    PrintScript s;
    s.bios(0, "A job still open, ");
    const StepId child = s.exec("PRTEST.EXE", "77 CHILD.SCR");
    s.sentByAnother(childScript().jobs().at(0));
    s.end(GetParam().how, 0);
    runScript(s, {"ZRPRINT S:", "PRTEST 9 MAIN.SCR"});
    EXPECT_EQ(s.execAnswer(child).childCode, 77);
    expectSpool(run_.spool(), s.jobs(), GetParam().exitRecord);
}

INSTANTIATE_TEST_SUITE_P(Ends, MainProgramEnd,
                         ::testing::Values(EndCase{"Function4Ch", EndBy::function4Ch, "009\r\n"},
                                           EndCase{"Function31hStayingResident", EndBy::function31h, "009\r\n"},
                                           EndCase{"Int20h", EndBy::int20h, "000\r\n"},
                                           EndCase{"Function00h", EndBy::function00h, "000\r\n"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ZRPRINT without a drive, on a drive it cannot write, and a second time: it
// says why and ends with its exit code; the second copy's end is not the main
// program's.
TEST_F(PrintCapture, LoadingRefusalsSayWhyAndLeaveTheFirstCopy) {
    PrintScript s;
    s.bios(0, "printed\r\n");
    s.jobEnds();
    runScript(s, {"ZRPRINT > NOARG.TXT", "IF ERRORLEVEL 2 IF NOT ERRORLEVEL 3 ECHO 2 > NOARG.LVL",
                  "ZRPRINT Q: > NODRIVE.TXT", "IF ERRORLEVEL 3 IF NOT ERRORLEVEL 4 ECHO 3 > NODRIVE.LVL",
                  "ZRPRINT S:", "IF NOT ERRORLEVEL 1 ECHO 0 > LOADED.LVL", "ZRPRINT s: > TWICE.TXT",
                  "IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO 1 > TWICE.LVL", "PRTEST 4 MAIN.SCR"});
    const fs::path c = run_.driveC();
    EXPECT_EQ(readBytes(c / "NOARG.TXT"), "Usage: ZRPRINT d:  (d: the drive the print jobs go to)\r\n");
    EXPECT_EQ(readBytes(c / "NODRIVE.TXT"), "ZRPRINT: cannot write to drive Q:\r\n");
    EXPECT_EQ(readBytes(c / "TWICE.TXT"), "ZRPRINT is already resident\r\n");
    for (const char* level : {"NOARG.LVL", "NODRIVE.LVL", "LOADED.LVL", "TWICE.LVL"})
        EXPECT_TRUE(fs::exists(c / level)) << level << " missing: another exit code";
    expectSpool(run_.spool(), s.jobs(), "004\r\n");
}

// DOSBox killed in the middle of a job: the job's file is there under its
// name for a job being printed, with every byte sent before a second of quiet.
TEST_F(PrintCapture, AJobCutShortByAKilledDosBoxKeepsItsBytes) {
    PrintScript s;
    s.bios(0, noise(6000, 1));
    s.dos05(noise(4000, 2));
    s.pause(2000);
    writeBytes(run_.driveC() / "MAIN.SCR", s.bytes());
    run_.start({"ZRPRINT S:", "PRTEST MAIN.SCR"});
    const fs::path open = run_.spool() / jobFileName(1, JobState::open);
    const std::string sent = s.jobs().at(0);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (readBytes(open).size() < sent.size() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    run_.kill();
    EXPECT_EQ(firstDifference(sent, readBytes(open)), "");
    EXPECT_EQ(namesIn(run_.spool()), (std::vector<std::string>{spool::kExitRecord, spool::jobInfoName(1),
                                                                jobFileName(1, JobState::open), spool::kResidentMarker}));
    EXPECT_EQ(readBytes(run_.spool() / spool::kExitRecord), spool::kNoExitRecord);
}

// The utility's STOP.TXT, put on the spool drive while the program prints: the
// bytes after it are dropped, the program told they were taken, and the job's
// .INF counts them.
TEST_F(PrintCapture, StopOnTheSpoolDriveDropsWhatComesAfterAndCountsIt) {
    PrintScript s;
    s.bios(0, "kept\r\n");
    s.await("C:GO.TXT");
    const std::string after = "dropped once the spool is stopped\r\n\f";
    const StepId dropped = s.dos05(after);
    s.end(EndBy::function4Ch, 1);
    writeBytes(run_.driveC() / "MAIN.SCR", s.bytes());
    run_.start({"ZRPRINT S:", "PRTEST MAIN.SCR"});
    const fs::path open = run_.spool() / jobFileName(1, JobState::open);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (readBytes(open) != "kept\r\n" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    ASSERT_EQ(readBytes(open), "kept\r\n");
    writeBytes(run_.spool() / spool::kStopMarker, "");
    writeBytes(run_.driveC() / "GO.TXT", "");
    const std::optional<int> status = run_.wait(kRunLimit);
    ASSERT_TRUE(status.has_value()) << run_.output();
    std::string message;
    ASSERT_TRUE(s.readAnswers(readBytes(run_.driveC() / "MAIN.OUT"), message)) << message;
    EXPECT_EQ(s.printAnswer(dropped).bad, 0) << "the program noticed the stop";
    EXPECT_EQ(readBytes(run_.spool() / jobFileName(1, JobState::complete)), "kept\r\n");
    const std::optional<spool::JobInfo> info = spool::parseJobInfo(readBytes(run_.spool() / spool::jobInfoName(1)));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->dropped, after.size());
    EXPECT_EQ(readBytes(run_.spool() / spool::kExitRecord), "001\r\n");
}

// A program that prints a line every half second never leaves a quiet second:
// its job is written all the same, at least once a second, so a DOSBox killed
// meanwhile keeps all but about the last second of it.
TEST_F(PrintCapture, AJobIsWrittenWhilePrintingGoesOn) {
    PrintScript s;
    std::string lines;
    for (int line = 0; line < 120; ++line) {
        const std::string text = "line " + std::to_string(line) + " of a report printed slowly\r\n";
        s.bios(0, text);
        s.pause(9);  // half a second
        lines += text;
    }
    writeBytes(run_.driveC() / "MAIN.SCR", s.bytes());
    run_.start({"ZRPRINT S:", "PRTEST MAIN.SCR"});
    const fs::path open = run_.spool() / jobFileName(1, JobState::open);
    // Four lines take two seconds to print; the whole script a minute.
    const std::string firstLines = lines.substr(0, lines.find("line 4 "));
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    while (readBytes(open).size() < firstLines.size() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    run_.kill();
    const std::string kept = readBytes(open);
    ASSERT_GE(kept.size(), firstLines.size()) << "not written while printing went on";
    EXPECT_EQ(kept, lines.substr(0, kept.size()));
    EXPECT_LT(kept.size(), lines.size()) << "the script ran to its end first";
}

}  // namespace
}  // namespace zr::dos
