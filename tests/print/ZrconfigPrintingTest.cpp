// zrconfig --render and --test-print as a user or a script runs them: the real
// program with its real print helper, real files in a private directory, the PDFs
// read back with pdftotext -bbox (the width of each character shows the pitch),
// and a job sent to a CUPS scheduler of the test's own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/un.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <algorithm>
#include <utility>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/PrinterTestPage.h"
#include "render/FormPlacement.h"
#include "render/PageGeometry.h"
#include "render/Paper.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/ExternalPrograms.h"
#include "tests/e2e/CommandRun.h"
#include "tests/print/PrintRig.h"
#include "tests/print/PrivateCupsd.h"
#include "tests/doubles/SilentServer.h"

namespace zr::test {
namespace {

// The printer's form of a whole A4 sheet, made smaller to fit inside its margins.
const double kA4Scale =
    placeForm(pageSizeOf(Paper::A4), {.width = geometry::kLineWidth, .top = 0, .bottom = pageSizeOf(Paper::A4).height},
              FormFit::Fitted)
        .scale;
// Character widths of the pitches on that sheet, in points.
const double kPica = kA4Scale * 7.2;               // 10 per inch
const double kCondensed = kA4Scale * 4.2;          // ESC/P's 17.14 per inch
const double kPclCompressed = kA4Scale * 72 / 16.67;
constexpr double kTolerance = 0.05;
constexpr auto kJobTime = std::chrono::seconds(30);

const std::string kRulerStart = "....+....1....+....2";

std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xc0) != 0x80 ? 1 : 0;
    return n;
}

double cellOf(const PdfWord& word) { return (word.xMax - word.xMin) / static_cast<double>(characters(word.text)); }

class ZrconfigPrinting : public PrintDirectory {
protected:
    void SetUp() override {
        PrintDirectory::SetUp();
        fs::create_directories(drive());
        fs::create_directories(dir / "home");
    }

    fs::path drive() const { return dir / "b"; }
    fs::path printDir() const { return dir / "print"; }

    // zrconfig with drive B and the print directory in the test's directory, A4
    // paper, and none of the user's print settings but those given.
    e2e::Ran zrconfig(const std::vector<std::string>& arguments, std::map<std::string, std::string> settings = {},
                      std::function<void(pid_t)> meanwhile = {}) {
        std::map<std::string, std::string> environment = {
            {"ZR_DRIVE_B", drive().string()}, {"ZR_PRINT_DIR", printDir().string()},
            {"HOME", (dir / "home").string()}, {"ZR_PAPER", "a4"},
            {"ZR_PRINTER", ""}, {"ZR_PRINT_RAW", ""}, {"ZR_PRINTER_LANGUAGE", ""}, {"ZR_PRINT_ACTUAL_SIZE", ""}};
        for (auto& [name, value] : settings) environment[name] = value;
        return e2e::runZrconfig(
            {.arguments = arguments, .directory = dir, .environment = environment, .meanwhile = std::move(meanwhile)});
    }

    // The files of the print directory, by name.
    std::vector<std::string> printFiles() const {
        std::vector<std::string> names;
        if (!fs::exists(printDir())) return names;
        for (const auto& entry : fs::directory_iterator(printDir())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<PdfPage> pagesOf(const fs::path& pdf) {
        std::string error;
        auto pages = readPdf(pdf, error);
        EXPECT_TRUE(pages) << error;
        return pages.value_or(std::vector<PdfPage>{});
    }
};

TEST_F(ZrconfigPrinting, RenderMakesThePdfOfAJobAgain) {
    writeBytes(dir / "job.prn", "\x1b@PAYEE AMOUNT\r\n\x0f" "condensed detail\x12\r\nnormal\r\n\x0c");
    // The name of the PDF holds an escape byte, which the line about it shows as \x1B.
    const fs::path pdf = dir / "out\x1b.pdf";
    const e2e::Ran ran = zrconfig({"--render", "job.prn", "-o", pdf.string()});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "zrconfig: " + (dir / "out\\x1B.pdf").string() + ": 1 page (ESC/P, A4)\n");
    const std::vector<PdfPage> pages = pagesOf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> texts;
    for (const PdfWord& word : pages[0].words) texts.push_back(word.text);
    ASSERT_EQ(texts, (std::vector<std::string>{"PAYEE", "AMOUNT", "condensed", "detail", "normal"}));
    EXPECT_NEAR(cellOf(pages[0].words[0]), kPica, kTolerance);
    EXPECT_NEAR(cellOf(pages[0].words[2]), kCondensed, kTolerance);
    EXPECT_NEAR(cellOf(pages[0].words[3]), kCondensed, kTolerance);
    EXPECT_NEAR(cellOf(pages[0].words[4]), kPica, kTolerance);
    EXPECT_TRUE(printFiles().empty()) << "a render stores no job";
}

struct RenderFailure {
    const char* name;
    std::optional<std::string> job;  // the job file's bytes; none: there is no job file
    const char* output;              // -o, under the test's directory; "" for none
    int status;
    std::string line;                // after "zrconfig: " and the test's directory ({dir} in it: that too)
};

void PrintTo(const RenderFailure& c, std::ostream* os) { *os << c.name; }

class RenderFails : public ZrconfigPrinting, public ::testing::WithParamInterface<RenderFailure> {};

TEST_P(RenderFails, WithTheReasonAndTheJobAsItWas) {
    const RenderFailure& c = GetParam();
    if (c.job) writeBytes(dir / "job.prn", *c.job);
    std::vector<std::string> arguments = {"--render", (dir / "job.prn").string()};
    if (*c.output) arguments.insert(arguments.end(), {"-o", (dir / c.output).string()});
    const e2e::Ran ran = zrconfig(arguments);
    EXPECT_EQ(ran.status, c.status);
    std::string line = c.line;
    for (std::size_t at = line.find("{dir}"); at != std::string::npos; at = line.find("{dir}"))
        line.replace(at, 5, dir.string());
    EXPECT_EQ(ran.err, "zrconfig: " + dir.string() + "/" + line + "\n");
    if (c.job) {
        EXPECT_EQ(readBytes(dir / "job.prn"), *c.job);
    }
    EXPECT_FALSE(fs::exists(dir / "job.pdf"));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RenderFails,
    ::testing::Values(
        RenderFailure{"empty_file", "", "", 65, "job.prn: cannot be read as a print job: the file is empty"},
        RenderFailure{"missing_file", std::nullopt, "", 65,
                      "job.prn: cannot be read as a print job: No such file or directory"},
        RenderFailure{"pdf_in_a_missing_directory", "report\r\n\x0c", "gone/job.pdf", 74,
                      "gone/job.pdf: cannot be written: {dir}/gone: No such file or directory"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// -o never replaces what is no regular file: a device node (like /dev/null, which
// root would otherwise turn into a file) or a FIFO stays as it is, nothing is
// written into it, and the render ends with 74. The PDF is 0600 where it is made.
struct OutputNode {
    const char* name;
    mode_t kind;
};

class RenderOutput : public ZrconfigPrinting, public ::testing::WithParamInterface<OutputNode> {};

TEST_P(RenderOutput, OntoANodeThatIsNoRegularFileIsRefused) {
    const fs::path node = dir / "node";
    if (::mknod(node.c_str(), GetParam().kind | 0666, GetParam().kind == S_IFCHR ? makedev(1, 3) : 0) != 0)
        GTEST_SKIP() << "cannot make the " << GetParam().name << " (needs root for a device node): " << std::strerror(errno);
    writeBytes(dir / "job.prn", "report\r\n\x0c");
    const e2e::Ran ran = zrconfig({"--render", "job.prn", "-o", node.string()});
    EXPECT_EQ(ran.status, 74);
    EXPECT_EQ(ran.err, "zrconfig: " + node.string() + ": cannot be written: not a regular file, and nothing is written over it\n");
    struct stat status {};
    ASSERT_EQ(::lstat(node.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, GetParam().kind);
    if (GetParam().kind == S_IFCHR) {
        EXPECT_EQ(status.st_rdev, makedev(1, 3));
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".") || name.ends_with(".pdf")) << "left: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Nodes, RenderOutput,
                         ::testing::Values(OutputNode{"CharacterDevice", S_IFCHR}, OutputNode{"Fifo", S_IFIFO}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Another user's links, as root: a job that is nobody's link to a file only root
// may read makes no PDF for nobody to read, and a print directory that is
// nobody's link to root's own directory gets no job.
struct PlantedCase {
    const char* name;
    std::vector<std::string> arguments;  // {dir}: the test's directory
    std::map<std::string, std::string> settings;
    int status;
    std::string lineStart;  // after "zrconfig: "; {dir} replaced
};

void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }

class PlantedPrintPaths : public ZrconfigPrinting, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedPrintPaths, AreNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: the links are planted as the user nobody";
    constexpr uid_t kNobody = 65534;
    const auto replaced = [this](std::string text) {
        for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
            text.replace(at, 5, dir.string());
        return text;
    };
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    writeBytes(drive() / "ZR.CNF", configFileOf(kDefaultEntries));
    fs::create_directory(dir / "secret");
    ASSERT_EQ(::chmod((dir / "secret").c_str(), 0700), 0);
    writeBytes(dir / "secret" / "accounts.prn", "root's accounts\r\n\f");
    fs::create_directory(dir / "nobody");
    ASSERT_EQ(::chown((dir / "nobody").c_str(), kNobody, kNobody), 0);
    for (const auto& [link, target] : {std::pair<std::string, std::string>{"report.prn", "secret/accounts.prn"},
                                       {"print", "secret"}}) {
        const fs::path at = dir / "nobody" / link;
        ASSERT_EQ(::symlink((dir / target).c_str(), at.c_str()), 0);
        ASSERT_EQ(::lchown(at.c_str(), kNobody, kNobody), 0);
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) arguments.push_back(replaced(argument));
    std::map<std::string, std::string> settings;
    for (const auto& [name, value] : GetParam().settings) settings[name] = replaced(value);
    const e2e::Ran ran = zrconfig(arguments, settings);
    EXPECT_EQ(ran.status, GetParam().status) << ran.err;
    const std::string start = "zrconfig: " + replaced(GetParam().lineStart);
    EXPECT_EQ(ran.err.substr(0, start.size()), start) << ran.err;
    std::vector<std::string> secrets;
    for (const auto& entry : fs::directory_iterator(dir / "secret")) secrets.push_back(entry.path().filename());
    EXPECT_EQ(secrets, std::vector<std::string>{"accounts.prn"}) << "something was made where the link leads";
    EXPECT_FALSE(fs::exists(dir / "nobody" / "report.pdf"));
}

INSTANTIATE_TEST_SUITE_P(
    Links, PlantedPrintPaths,
    ::testing::Values(PlantedCase{"RenderOfNobodysLink", {"--render", "{dir}/nobody/report.prn"}, {}, 65,
                                  "{dir}/nobody/report.prn: cannot be read as a print job: the link {dir}/nobody/report.prn "
                                  "(to {dir}/secret/accounts.prn) belongs to nobody"},
                      PlantedCase{"OutputThroughNobodysLink",
                                  {"--render", "{dir}/secret/accounts.prn", "-o", "{dir}/nobody/print/out.pdf"}, {}, 74,
                                  "{dir}/nobody/print/out.pdf: cannot be written: the link {dir}/nobody/print (to "
                                  "{dir}/secret) belongs to nobody"},
                      PlantedCase{"PrintDirectoryIsNobodysLink", {"--test-print", "B"},
                                  {{"ZR_PRINT_DIR", "{dir}/nobody/print"}}, 74,
                                  "the test page was not stored: cannot make the print directory {dir}/nobody/print: "
                                  "the link {dir}/nobody/print (to {dir}/secret) belongs to nobody"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A job's name the user gave is shown cut after 64 characters; the PDF, a file
// the program makes, would be named whole.
TEST_F(ZrconfigPrinting, ALongNameGivenIsCutInTheMessage) {
    const std::string name = std::string(70, 'r') + ".prn";
    const e2e::Ran ran = zrconfig({"--render", name});
    EXPECT_EQ(ran.status, 65);
    EXPECT_EQ(ran.err, "zrconfig: " + std::string(64, 'r') + "...: cannot be read as a print job: No such file or directory\n");
}

TEST_F(ZrconfigPrinting, APdfIsForItsOwnerAlone) {
    writeBytes(dir / "job.prn", "report\r\n\x0c");
    const e2e::Ran ran = zrconfig({"--render", "job.prn"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    struct stat status {};
    ASSERT_EQ(::stat((dir / "job.pdf").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

struct TestPageCase {
    const char* name;
    Entries entries;  // of B:ZR.CNF; none: no file
    bool file;
    const char* language;  // in the PDF's line
    double rulerCell;      // the width of a character of the ruler of 132 columns
    int status;
};

void PrintTo(const TestPageCase& c, std::ostream* os) { *os << c.name; }

class TestPage : public ZrconfigPrinting, public ::testing::WithParamInterface<TestPageCase> {};

TEST_P(TestPage, IsAJobOfThePrintDirectoryWithItsPdf) {
    const TestPageCase& c = GetParam();
    if (c.file) writeBytes(drive() / "ZR.CNF", configFileOf(c.entries));
    const e2e::Ran ran = zrconfig({"--test-print", "B"});
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.out, "");

    const std::vector<std::string> files = printFiles();
    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
    const fs::path job = printDir() / files[1];
    const fs::path pdf = printDir() / files[0];
    ASSERT_EQ(job.extension(), ".prn");
    ASSERT_EQ(pdf.stem(), job.stem());
    EXPECT_EQ(readBytes(job), printerTestPage(recordOf(c.entries), {.drive = 'B', .defaults = !c.file}));

    std::vector<std::string> lines;
    if (!c.file)
        lines.push_back("zrconfig: cannot read B:ZR.CNF in " + drive().string() +
                        ": error 53 (File not found); the test page shows the defaults");
    lines.push_back("zrconfig: the test page of B:ZR.CNF is the print job " + job.string());
    lines.push_back("zrconfig: " + pdf.string() + ": 1 page (" + c.language + ", A4)");
    lines.push_back("zrconfig: not sent to a printer, since ZR_PRINTER is not set: ZR_PRINTER=QUEUE sends each job "
                    "to that CUPS queue, lp -d QUEUE " + pdf.string() + " prints this one");
    EXPECT_EQ(e2e::linesOf(ran.err), lines);

    // The two rulers: 80 columns in normal print, then 132 in the pitch the codes
    // give, which fits in the width of the first where the compressed code works.
    const std::vector<PdfPage> pages = pagesOf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<PdfWord> rulers;
    for (const PdfWord& word : pages[0].words)
        if (word.text.starts_with(kRulerStart)) rulers.push_back(word);
    ASSERT_GE(rulers.size(), 2u);
    EXPECT_EQ(characters(rulers[0].text), 80u);
    EXPECT_NEAR(cellOf(rulers[0]), kPica, kTolerance);
    EXPECT_NEAR(cellOf(rulers[1]), c.rulerCell, kTolerance);
    if (c.rulerCell < kPica) {
        EXPECT_EQ(characters(rulers[1].text), 132u);
        EXPECT_LE(rulers[1].xMax - rulers[1].xMin, rulers[0].xMax - rulers[0].xMin);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TestPage,
    ::testing::Values(
        TestPageCase{"escp", {"\x1b@", "\x0c", "\x0f", "\x12", " 7", " 0", "N", "Y"}, true, "ESC/P", kCondensed, 0},
        TestPageCase{"pcl",
                     {"\x1b" "E", "\x0c", "\x1b&k2S", "\x1b&k0S", " 7", " 0", "N", "Y"},
                     true,
                     "PCL",
                     kPclCompressed,
                     0},
        // No file: the defaults, which have no compressed code, so the wide ruler
        // runs past the line in normal print.
        TestPageCase{"no_file", kDefaultEntries, false, "ESC/P", kPica, 66}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A code that cannot work is named before the first page, on standard error and on
// the page, just below the line that lists it; the page still sends it as it is.
TEST_F(ZrconfigPrinting, TestPageNamesACodeThatCannotWork) {
    // print-normal as the screen stores "27 33 0": the 0 is in the file.
    const Entries entries = {"\x1b@", "\x0c", "\x1b!\x04", std::string("\x1b!\x00", 3), " 7", " 0", "N", "Y"};
    writeBytes(drive() / "ZR.CNF", configFileOf(entries));
    const e2e::Ran ran = zrconfig({"--test-print", "B"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::string warning =
        "ESC ! is missing its parameter (1 byte); the 0 of ESC ! 0 is skipped when ZR.CNF is read; instead use the "
        "codes that turn off what is on, such as DC2 ESC P ESC F ESC 5 (condensed, elite, bold, italic)";
    const std::vector<std::string> lines = e2e::linesOf(ran.err);
    ASSERT_EQ(lines.size(), 4u) << ran.err;
    EXPECT_EQ(lines[0], "zrconfig: print-normal: " + warning);
    EXPECT_EQ(lines[1].rfind("zrconfig: the test page of B:ZR.CNF is the print job ", 0), 0u) << lines[1];

    const std::vector<std::string> files = printFiles();
    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
    const std::string job = readBytes(printDir() / files[1]);
    const std::string listed =
        "print-normal      compressed to normal  27 33 (ESC !)\r\n"
        "                  warning: ESC ! is missing its parameter (1 byte); the 0 of\r\n"
        "                  ESC ! 0 is skipped when ZR.CNF is read; instead use the codes\r\n"
        "                  that turn off what is on, such as DC2 ESC P ESC F ESC 5\r\n"
        "                  (condensed, elite, bold, italic)\r\n";
    EXPECT_NE(job.find(listed), std::string::npos) << job;
    ConfigRecord record = recordOf(entries);
    record.entry(4) = "\x1b!";
    EXPECT_EQ(job, printerTestPage(record, {.drive = 'B'}, {{4, warning}}));

    // In the PDF, the warning's first line is the line after the listing's: as far
    // below it as that is below the line before.
    const std::vector<PdfPage> pages = pagesOf(printDir() / files[0]);
    ASSERT_EQ(pages.size(), 1u);
    const auto word = [&](const std::string& text) {
        return std::find_if(pages[0].words.begin(), pages[0].words.end(),
                             [&](const PdfWord& w) { return w.text == text; });
    };
    const auto before = word("print-compressed"), entry = word("print-normal"), marker = word("warning:");
    ASSERT_NE(before, pages[0].words.end());
    ASSERT_NE(entry, pages[0].words.end());
    ASSERT_NE(marker, pages[0].words.end());
    EXPECT_GT(entry->yMin, before->yMin);
    EXPECT_NEAR(marker->yMin - entry->yMin, entry->yMin - before->yMin, 0.1);
}

// With ZR_PRINTER naming a queue, the test page goes there as its PDF.
TEST_F(ZrconfigPrinting, TestPageReachesThePrinter) {
    ZR_REQUIRE_EXTERNAL_PROGRAM_TESTS();
    if (const auto missing = PrivateCupsd::missing()) GTEST_SKIP() << "no private cupsd: " << *missing;
    ::chmod(dir.c_str(), 0755);
    PrivateCupsd cupsd;
    const fs::path device = dir / "cups" / "out" / "office.out";
    std::string error;
    ASSERT_TRUE(cupsd.start(dir / "cups", error)) << error;
    ASSERT_TRUE(cupsd.addQueue("office", device, true, error)) << error;
    writeBytes(drive() / "ZR.CNF", configFileOf({"\x1b@", "\x0c", "\x0f", "\x12", " 7", " 0", "N", "Y"}));

    const e2e::Ran ran = zrconfig({"--test-print", "B"}, {{"ZR_PRINTER", "office"}, {"CUPS_SERVER", cupsd.server()}});
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::vector<std::string> files = printFiles();
    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
    const fs::path pdf = printDir() / files[0];
    const std::vector<std::string> lines = e2e::linesOf(ran.err);
    ASSERT_EQ(lines.size(), 3u) << ran.err;
    EXPECT_EQ(lines[2], "zrconfig: " + pdf.string() + ": sent to \"office\" as job 1");

    const std::string made = readBytes(pdf);
    ASSERT_EQ(made.substr(0, 5), "%PDF-");
    const auto deadline = std::chrono::steady_clock::now() + kJobTime;
    while (std::chrono::steady_clock::now() < deadline && !(fs::exists(device) && readBytes(device) == made))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readBytes(device), made) << cupsd.log();
}

}  // namespace
}  // namespace zr::test

namespace zr::test {
namespace {

// A printer that does not answer never holds the run: SIGTERM, once the helper
// waits on the server, ends it at once; the job and its PDF stay, the last line
// says so, and the status is 128 + 15.
TEST_F(ZrconfigPrinting, ASignalEndsAPrintingThatWaitsOnASilentServer) {
    SilentServer server(dir / "cups.sock");
    ASSERT_TRUE(server.ready());
    const auto start = std::chrono::steady_clock::now();
    const e2e::Ran ran = zrconfig({"--test-print", "B"},
                                  {{"CUPS_SERVER", (dir / "cups.sock").string()}, {"ZR_PRINTER", "office"}},
                                  [&server](pid_t pid) {
                                      if (server.waitForAClient()) ::kill(pid, SIGTERM);
                                  });
    EXPECT_EQ(ran.status, 128 + SIGTERM) << ran.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25)) << "held past the job's time";
    const std::vector<std::string> files = printFiles();
    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
    const std::string job = (printDir() / files[1]).string();
    EXPECT_TRUE(files[0].ends_with(".pdf") && files[1].ends_with(".prn"));
    const std::vector<std::string> lines = e2e::linesOf(ran.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "zrconfig: ended by signal 15 (SIGTERM), which stopped the print helper at once; " + job +
                                " and what was made of it stay");
}

}  // namespace
}  // namespace zr::test
