// --render and --test-print as the command line runs them, over a print helper that
// answers as told and a job store in memory (the real helper and store run in
// tests/print/ZrconfigPrintingTest.cpp): what the helper is asked, which of its
// answers becomes which exit status, and the lines on standard error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/Help.h"
#include "cli/Options.h"
#include "config/PrinterTestPage.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/MemoryDrives.h"

namespace zr::test {
namespace {

constexpr const char* kJobPath = "/print/2026-12-22_10-00-00_001.prn";
constexpr const char* kPdfPath = "/print/2026-12-22_10-00-00_001.pdf";

class AnsweringHelper : public PrintHelper {
public:
    explicit AnsweringHelper(HelperRun answer) : answer_(std::move(answer)) {}
    HelperRun run(const std::vector<std::string>& arguments) override {
        calls.push_back(arguments);
        return answer_;
    }
    std::vector<std::vector<std::string>> calls;

private:
    HelperRun answer_;
};

class MemoryJobStore : public PrintJobStore {
public:
    StoredJob store(const JobToStore& job) override {
        jobs.emplace_back(job.bytes);
        if (!failure.empty()) return {.failure = failure};
        return {.stored = true, .path = kJobPath};
    }
    std::vector<std::string> jobs;
    std::string failure;
};

std::string directoryOf(char letter) { return std::string("/data/") + static_cast<char>(letter - 'A' + 'a'); }

HelperRun ranWith(int status, std::vector<std::string> lines) {
    return {.ran = true, .status = status, .lines = std::move(lines)};
}

const HelperRun kNotInstalled = {.failure = "zrconfig-print is not installed: not in /usr/bin nor in /usr/bin/../lib/zrconfig"};

struct RenderCase {
    const char* name;
    std::vector<std::string> arguments;
    HelperRun answer;
    std::vector<std::string> asked;
    int status;
    std::string err;
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class RenderCommand : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderCommand, PassesTheHelpersLinesOnWithItsOutcome) {
    const RenderCase& c = GetParam();
    MemoryDrives drives;
    AnsweringHelper helper(c.answer);
    MemoryJobStore jobs;
    Printing printing{helper, jobs, ""};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommand(parseOptions(c.arguments), drives, directoryOf, out, err, Host::Posix, &printing), c.status);
    EXPECT_EQ(helper.calls, std::vector<std::vector<std::string>>{c.asked});
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(jobs.jobs.empty()) << "a render stores no job";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RenderCommand,
    ::testing::Values(
        RenderCase{"beside_the_job",
                   {"--render", "job.prn"},
                   ranWith(0, {"job.pdf: 2 pages (ESC/P, A4)"}),
                   {"render", "job.prn"},
                   kExitCommandDone,
                   "zrconfig: job.pdf: 2 pages (ESC/P, A4)\n"},
        RenderCase{"warnings_and_a_pdf_named",
                   {"--render", "job.prn", "-o", "out.pdf"},
                   ranWith(0, {"job.prn: warning: unknown escape sequences skipped: 1 sequence (ESC ~)",
                               "out.pdf: 1 page (ESC/P, A4)"}),
                   {"render", "job.prn", "out.pdf"},
                   kExitCommandDone,
                   "zrconfig: job.prn: warning: unknown escape sequences skipped: 1 sequence (ESC ~)\n"
                   "zrconfig: out.pdf: 1 page (ESC/P, A4)\n"},
        RenderCase{"no_print_job",
                   {"--render", "empty.prn"},
                   ranWith(65, {"empty.prn: cannot be read as a print job: the file is empty"}),
                   {"render", "empty.prn"},
                   kExitNotAPrintJob,
                   "zrconfig: empty.prn: cannot be read as a print job: the file is empty\n"},
        RenderCase{"no_font",
                   {"--render", "job.prn"},
                   ranWith(72, {"job.pdf: not made: the print font DejaVu Sans Mono is not installed"}),
                   {"render", "job.prn"},
                   kExitNoPrinting,
                   "zrconfig: job.pdf: not made: the print font DejaVu Sans Mono is not installed\n"},
        RenderCase{"pdf_not_written",
                   {"--render", "job.prn", "-o", "/gone/out.pdf"},
                   ranWith(74, {"/gone/out.pdf: cannot be written: No such file or directory"}),
                   {"render", "job.prn", "/gone/out.pdf"},
                   kExitNotSaved,
                   "zrconfig: /gone/out.pdf: cannot be written: No such file or directory\n"},
        RenderCase{"helper_not_installed",
                   {"--render", "job.prn"},
                   kNotInstalled,
                   {"render", "job.prn"},
                   kExitNoPrinting,
                   "zrconfig: job.prn: no PDF made: zrconfig-print is not installed: not in /usr/bin nor in "
                   "/usr/bin/../lib/zrconfig\n"},
        RenderCase{"helper_killed",
                   {"--render", "job.prn"},
                   ranWith(128 + 9, {}),
                   {"render", "job.prn"},
                   kExitHelperFailed,
                   "zrconfig: job.prn: the print helper ended by signal 9\n"},
        RenderCase{"helper_refused_the_call",
                   {"--render", "job.prn"},
                   ranWith(64, {"zrconfig-print: unknown action x"}),
                   {"render", "job.prn"},
                   kExitHelperFailed,
                   "zrconfig: zrconfig-print: unknown action x\n"
                   "zrconfig: job.prn: the print helper ended with status 64\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

const Entries kEscp = {"\x1b@", "\x0c", "\x0f", "\x12", " 3", " 0", "Y", "Y"};

struct TestPrintCase {
    const char* name;
    bool fileOnB;
    std::string printer;  // ZR_PRINTER
    HelperRun answer;
    int status;
    std::vector<std::string> err;
};

void PrintTo(const TestPrintCase& c, std::ostream* os) { *os << c.name; }

class TestPrintCommand : public ::testing::TestWithParam<TestPrintCase> {};

// A line of the helper as this program passes it on.
std::string ours(const std::string& line) { return "zrconfig: " + line; }

const std::string kStoredLine = std::string("zrconfig: the test page of B:ZR.CNF is the print job ") + kJobPath;
const std::string kMade = std::string(kPdfPath) + ": 1 page (ESC/P, A4)";
const std::string kSent = std::string(kPdfPath) + ": sent to \"office\" as job 7";
const std::string kRefused = std::string(kPdfPath) + ": not sent to \"closed\": Destination \"closed\" is not accepting jobs.";
const std::string kNoFont = std::string(kPdfPath) + ": not made: the print font DejaVu Sans Mono is not installed";
const std::string kNotSentLine = std::string(
                                     "zrconfig: not sent to a printer, since ZR_PRINTER is not set: ZR_PRINTER=QUEUE "
                                     "sends each job to that CUPS queue, lp -d QUEUE ") +
                                 kPdfPath + " prints this one";
const std::string kStaysLine = std::string("zrconfig: the print job stays; zrconfig --render ") + kJobPath +
                               " makes its PDF";

TEST_P(TestPrintCommand, StoresThePageAndHasItRenderedAndSent) {
    const TestPrintCase& c = GetParam();
    MemoryDrives drives;
    if (c.fileOnB) drives.put('B', "ZR.CNF", configFileOf(kEscp));
    AnsweringHelper helper(c.answer);
    MemoryJobStore jobs;
    Printing printing{helper, jobs, c.printer};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommand(parseOptions({"--test-print", "b"}), drives, directoryOf, out, err, Host::Posix, &printing), c.status);
    const ConfigRecord codes = c.fileOnB ? recordOf(kEscp) : defaultEntriesRecord();
    EXPECT_EQ(jobs.jobs, std::vector<std::string>{printerTestPage(codes, {.drive = 'B', .defaults = !c.fileOnB})});
    EXPECT_EQ(helper.calls, (std::vector<std::vector<std::string>>{{"job", kJobPath}}));
    std::string lines;
    for (const std::string& line : c.err) lines += line + "\n";
    EXPECT_EQ(err.str(), lines);
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TestPrintCommand,
    ::testing::Values(
        TestPrintCase{"made_not_sent", true, "", ranWith(0, {kMade}), kExitCommandDone,
                      {kStoredLine, ours(kMade), kNotSentLine}},
        TestPrintCase{"made_and_sent", true, "office", ranWith(0, {kMade, kSent}), kExitCommandDone,
                      {kStoredLine, ours(kMade), ours(kSent)}},
        TestPrintCase{"defaults", false, "", ranWith(0, {kMade}), kExitPrintedDefaults,
                      {"zrconfig: cannot read B:ZR.CNF in /data/b: error 53 (File not found); the test page shows the "
                       "defaults",
                       kStoredLine, ours(kMade), kNotSentLine}},
        TestPrintCase{"printer_refused", true, "closed", ranWith(69, {kMade, kRefused}), kExitNotPrinted,
                      {kStoredLine, ours(kMade), ours(kRefused),
                       std::string("zrconfig: the print job and its PDF stay; lp -d QUEUE ") + kPdfPath + " prints it"}},
        TestPrintCase{"no_font", true, "office", ranWith(72, {kNoFont}), kExitNoPrinting,
                      {kStoredLine, ours(kNoFont), kStaysLine}},
        TestPrintCase{"helper_not_installed", true, "", kNotInstalled, kExitNoPrinting,
                      {kStoredLine, ours(std::string(kJobPath) + ": no PDF made: " + kNotInstalled.failure),
                       kStaysLine}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TestPrintCommand, AJobThatCannotBeStoredIsNeitherRenderedNorSent) {
    MemoryDrives drives;
    drives.put('B', "ZR.CNF", configFileOf(kEscp));
    AnsweringHelper helper(ranWith(0, {}));
    MemoryJobStore jobs;
    jobs.failure = "cannot create /print/x.prn: Permission denied";
    Printing printing{helper, jobs, "office"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommand(parseOptions({"--test-print", "B"}), drives, directoryOf, out, err, Host::Posix, &printing),
              kExitNotSaved);
    EXPECT_TRUE(helper.calls.empty());
    EXPECT_EQ(err.str(), "zrconfig: the test page was not stored: cannot create /print/x.prn: Permission denied\n");
}

// The program without printing (the Windows program) has neither command: each
// says where printing is, with the program's own synopsis, as wrong usage.
TEST(PrintingCommands, WithoutPrintingSayWherePrintingIs) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--render", "job.prn"}, std::vector<std::string>{"--test-print", "B"}}) {
        MemoryDrives drives;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runCommand(parseOptions(arguments), drives, directoryOf, out, err, Host::Windows), kExitUsage)
            << arguments[0];
        EXPECT_EQ(err.str(), "zrconfig: " + arguments[0] + ": printing is part of the Linux program, not of this one\n" +
                                 usageText(Host::Windows))
            << arguments[0];
        EXPECT_TRUE(out.str().empty()) << arguments[0];
    }
}

}  // namespace
}  // namespace zr::test
