// zrconfig-print run as zrconfig runs it (no shell, standard input /dev/null): its
// exit status, its lines on standard error, and the files it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/doubles/CaseNames.h"
#include "tests/print/PrintRig.h"

namespace zr::test {
namespace {

const std::string ESC = "\x1b";
// The paper and language settings of the tests' own environment are left out;
// libpaper is given A4.
const std::map<std::string, std::string> kQuiet = {{"ZR_PAPER", ""},      {"ZR_PRINTER", ""},
                                                   {"ZR_PRINT_RAW", ""},  {"ZR_PRINTER_LANGUAGE", ""},
                                                   {"ZR_PRINT_ACTUAL_SIZE", ""},
                                                   {"PAPERCONF", ""},     {"PAPERSIZE", "a4"}};

enum class Input { Job, Missing, Directory, Empty };

struct HelperCase {
    const char* name;
    Input input;
    std::string job;                             // the bytes of job.prn
    std::vector<std::string> arguments;          // {dir} stands for the test's directory
    std::map<std::string, std::string> settings;  // added to kQuiet
    int status;
    std::vector<std::string> lines;              // {dir} likewise
    const char* pdf;                             // the PDF that must be made, or nullptr: none
};

void PrintTo(const HelperCase& c, std::ostream* out) { *out << c.name; }

std::string expand(std::string text, const std::string& dir) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, dir);
    return text;
}

const std::vector<HelperCase> kCases = {
    {"RenderIntoANamedPdf", Input::Job, "AB\r\n", {"render", "{dir}/job.prn", "{dir}/out.pdf"}, {}, 0,
     {"{dir}/out.pdf: 1 page (ESC/P, A4)"}, "out.pdf"},
    {"RenderBesideTheJob", Input::Job, "A\fB", {"render", "{dir}/job.prn"}, {}, 0,
     {"{dir}/job.pdf: 2 pages (ESC/P, A4)"}, "job.pdf"},
    {"WarningsOnePerKindAndStillAPdf", Input::Job,
     "A" + ESC + "~" + ESC + "K\x02" + std::string(1, '\0') + "xx" + ESC + "~" + ESC + "\x05" + ESC + "x1B" + ESC,
     {"render", "{dir}/job.prn"}, {}, 0,
     {"{dir}/job.prn: warning: bit-image graphics skipped, not drawn: 1 image (ESC K)",
      "{dir}/job.prn: warning: unknown escape sequences skipped: 3 sequences (ESC ~, ESC ENQ)",
      "{dir}/job.prn: warning: codes without effect on the page: 1 code (ESC x)",
      "{dir}/job.prn: warning: the job ends inside an escape sequence, whose bytes are not printed: 1 sequence (ESC)",
      "{dir}/job.pdf: 1 page (ESC/P, A4)"},
     "job.pdf"},
    {"NoJobFile", Input::Missing, "", {"render", "{dir}/job.prn"}, {}, 65,
     {"{dir}/job.prn: cannot be read as a print job: No such file or directory"}, nullptr},
    {"ADirectoryIsNoJob", Input::Directory, "", {"render", "{dir}/job.prn"}, {}, 65,
     {"{dir}/job.prn: cannot be read as a print job: not a regular file"}, nullptr},
    {"AnEmptyFileIsNoJob", Input::Empty, "", {"render", "{dir}/job.prn"}, {}, 65,
     {"{dir}/job.prn: cannot be read as a print job: the file is empty"}, nullptr},
    {"NoDirectoryForThePdf", Input::Job, "A", {"render", "{dir}/job.prn", "{dir}/none/out.pdf"}, {}, 74,
     {"{dir}/none/out.pdf: cannot be written: {dir}/none: No such file or directory"}, nullptr},
    {"APdfBelowAFile", Input::Job, "A", {"render", "{dir}/job.prn", "{dir}/job.prn/out.pdf"}, {}, 74,
     {"{dir}/job.prn/out.pdf: cannot be written: {dir}/job.prn: Not a directory"}, nullptr},
    {"ZrPaperInAnyCase", Input::Job, "A", {"render", "{dir}/job.prn"}, {{"ZR_PAPER", "LeTTer"}}, 0,
     {"{dir}/job.pdf: 1 page (ESC/P, Letter)"}, "job.pdf"},
    {"SystemPaperFromLibpaper", Input::Job, "A", {"render", "{dir}/job.prn"}, {{"PAPERSIZE", "letter"}}, 0,
     {"{dir}/job.pdf: 1 page (ESC/P, Letter)"}, "job.pdf"},
    {"ZrPaperOverTheSystems", Input::Job, "A", {"render", "{dir}/job.prn"},
     {{"PAPERSIZE", "letter"}, {"ZR_PAPER", "a4"}}, 0, {"{dir}/job.pdf: 1 page (ESC/P, A4)"}, "job.pdf"},
    {"UnknownPapers", Input::Job, "A", {"render", "{dir}/job.prn"}, {{"PAPERSIZE", "a5"}, {"ZR_PAPER", "b5"}}, 0,
     {"{dir}/job.prn: warning: the system's paper \"a5\" is neither A4 nor Letter; A4 is used",
      "{dir}/job.prn: warning: ZR_PAPER=b5: not a paper (a4 or letter); A4 is used",
      "{dir}/job.pdf: 1 page (ESC/P, A4)"},
     "job.pdf"},
    {"LanguageBySetting", Input::Job, "A", {"render", "{dir}/job.prn"}, {{"ZR_PRINTER_LANGUAGE", "PCL"}}, 0,
     {"{dir}/job.pdf: 1 page (PCL, A4)"}, "job.pdf"},
    {"LanguageByContent", Input::Job, ESC + "&l6DA", {"render", "{dir}/job.prn"}, {}, 0,
     {"{dir}/job.pdf: 1 page (PCL, A4)"}, "job.pdf"},
    {"UnknownLanguage", Input::Job, "A", {"render", "{dir}/job.prn"}, {{"ZR_PRINTER_LANGUAGE", "postscript"}}, 0,
     {"{dir}/job.prn: warning: ZR_PRINTER_LANGUAGE=postscript: not a printer language (escp or pcl); the job's "
      "bytes decide",
      "{dir}/job.pdf: 1 page (ESC/P, A4)"},
     "job.pdf"},
    {"JobWithoutAPrinterIsOnlyRendered", Input::Job, "A", {"job", "{dir}/job.prn"}, {}, 0,
     {"{dir}/job.pdf: 1 page (ESC/P, A4)"}, "job.pdf"},
    {"JobThatCannotBeRead", Input::Missing, "", {"job", "{dir}/job.prn"}, {{"ZR_PRINTER", "office"}}, 65,
     {"{dir}/job.prn: cannot be read as a print job: No such file or directory"}, nullptr},
    {"NoAction", Input::Job, "A", {}, {}, 64,
     {"zrconfig-print: no action given", "usage: zrconfig-print render JOB.prn [OUT.pdf]",
      "       zrconfig-print send [--raw] DESTINATION FILE", "       zrconfig-print job JOB.prn"},
     nullptr},
    {"UnknownAction", Input::Job, "A", {"print", "{dir}/job.prn"}, {}, 64,
     {"zrconfig-print: unknown action print", "usage: zrconfig-print render JOB.prn [OUT.pdf]",
      "       zrconfig-print send [--raw] DESTINATION FILE", "       zrconfig-print job JOB.prn"},
     nullptr},
    {"SendWithoutAFile", Input::Job, "A", {"send", "office"}, {}, 64,
     {"zrconfig-print: send takes a destination and a file", "usage: zrconfig-print render JOB.prn [OUT.pdf]",
      "       zrconfig-print send [--raw] DESTINATION FILE", "       zrconfig-print job JOB.prn"},
     nullptr},
    {"SendAFileThatIsNotThere", Input::Missing, "", {"send", "--raw", "office", "{dir}/job.prn"}, {}, 66,
     {"{dir}/job.prn: cannot be read: No such file or directory"}, nullptr},
};

class Helper : public PrintDirectory, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(Helper, StatusLinesAndFiles) {
    const HelperCase& c = GetParam();
    const std::string d = dir.string();
    switch (c.input) {
        case Input::Job: writeBytes(dir / "job.prn", c.job); break;
        case Input::Empty: writeBytes(dir / "job.prn", ""); break;
        case Input::Directory: fs::create_directory(dir / "job.prn"); break;
        case Input::Missing: break;
    }
    std::vector<std::string> command{helperProgram()};
    for (const std::string& argument : c.arguments) command.push_back(expand(argument, d));
    std::map<std::string, std::string> settings = kQuiet;
    for (const auto& [name, value] : c.settings) settings[name] = value;
    const HelperRun run = runWithEnvironment(command, settings);
    ASSERT_TRUE(run.ran) << run.failure;
    EXPECT_EQ(run.status, c.status);
    std::vector<std::string> lines;
    for (const std::string& line : c.lines) lines.push_back(expand(line, d));
    EXPECT_EQ(run.lines, lines);

    std::vector<std::string> pdfs;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().find(".pdf") != std::string::npos)
            pdfs.push_back(fs::relative(entry.path(), dir).string());
    if (c.pdf) {
        EXPECT_EQ(pdfs, std::vector<std::string>{c.pdf});
        EXPECT_EQ(readBytes(dir / c.pdf).substr(0, 5), "%PDF-");
    } else {
        EXPECT_TRUE(pdfs.empty()) << ::testing::PrintToString(pdfs);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, Helper, ::testing::ValuesIn(kCases), PrintedName{});

// A render that fails leaves the PDF made before as it was; one that works
// replaces it whole.
TEST_F(PrintDirectory, APdfIsReplacedOnlyByACompleteOne) {
    writeBytes(dir / "job.pdf", "the PDF made before");
    writeBytes(dir / "job.prn", "");
    HelperRun run = runWithEnvironment({helperProgram(), "render", (dir / "job.prn").string()}, kQuiet);
    EXPECT_EQ(run.status, 65);
    EXPECT_EQ(readBytes(dir / "job.pdf"), "the PDF made before");
    writeBytes(dir / "job.prn", "A");
    run = runWithEnvironment({helperProgram(), "render", (dir / "job.prn").string()}, kQuiet);
    EXPECT_EQ(run.status, 0) << ::testing::PrintToString(run.lines);
    EXPECT_EQ(readBytes(dir / "job.pdf").substr(0, 5), "%PDF-");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"job.pdf", "job.prn"}));
}

// Where fontconfig has no DejaVu Sans Mono it offers another family; the render
// refuses it and makes no PDF.
TEST_F(PrintDirectory, NoPdfInAProportionalFont) {
    const fs::path proportional = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(fs::exists(proportional)) << "fonts-dejavu-core is not installed";
    fs::create_directories(dir / "fonts");
    fs::create_symlink(proportional, dir / "fonts" / "DejaVuSans.ttf");
    writeBytes(dir / "fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                   "<fontconfig><dir>" + (dir / "fonts").string() + "</dir><cachedir>" +
                                       (dir / "cache").string() + "</cachedir></fontconfig>\n");
    writeBytes(dir / "job.prn", "A");
    std::map<std::string, std::string> settings = kQuiet;
    settings["FONTCONFIG_FILE"] = (dir / "fonts.conf").string();
    const HelperRun run = runWithEnvironment({helperProgram(), "render", (dir / "job.prn").string()}, settings);
    EXPECT_EQ(run.status, 72);
    EXPECT_EQ(run.lines, std::vector<std::string>{
                             (dir / "job.pdf").string() +
                             ": not made: the print font DejaVu Sans Mono is not installed (fontconfig offers "
                             "\"DejaVu Sans\" instead; Debian's package fonts-dejavu-core has it)"});
    EXPECT_FALSE(fs::exists(dir / "job.pdf"));
}

// ZR_PRINT_ACTUAL_SIZE=1 puts the form 1:1 in the sheet's top-left corner; unset
// or anything else, it is fitted inside the margins, a little smaller.
TEST_F(PrintDirectory, TheFormAtItsActualSizeOnlyWhenAsked) {
    writeBytes(dir / "job.prn", "PAYEE");
    for (const auto& [value, fitted] : std::vector<std::pair<std::string, bool>>{{"1", false}, {"", true}, {"yes", true}}) {
        std::map<std::string, std::string> settings = kQuiet;
        settings["ZR_PRINT_ACTUAL_SIZE"] = value;
        const HelperRun run = runWithEnvironment({helperProgram(), "render", (dir / "job.prn").string()}, settings);
        ASSERT_EQ(run.status, 0) << ::testing::PrintToString(run.lines);
        std::string error;
        const auto pages = readPdf(dir / "job.pdf", error);
        ASSERT_TRUE(pages) << error;
        ASSERT_EQ(pages->at(0).words.size(), 1u);
        const PdfWord& word = pages->at(0).words[0];
        SCOPED_TRACE("ZR_PRINT_ACTUAL_SIZE=" + value);
        if (fitted) {
            EXPECT_GT(word.xMin, 19);
            EXPECT_LT((word.xMax - word.xMin) / 5, 7.0);
        } else {
            EXPECT_NEAR(word.xMin, 0, 0.05);
            EXPECT_NEAR((word.xMax - word.xMin) / 5, 7.2, 0.05);
        }
    }
}

}  // namespace
}  // namespace zr::test
