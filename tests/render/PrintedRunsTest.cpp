// What the printers put on a page, run by run, at the form's own size: blanks
// carry runs and underlines on (not the distance a tab skips), nothing passes the
// right margin (ESC/P and PCL each by their own rule), and characters printed
// again where the same ones stand are merged, up to the most a page holds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/PageBuilder.h"
#include "render/Paper.h"
#include "render/RenderJob.h"
#include "tests/doubles/CaseNames.h"
#include "tests/doubles/RecordingPageSurface.h"

namespace zr::test {
namespace {

constexpr double kPica = 7.2;
constexpr double kTop = 7;        // ESC/P's first baseline
constexpr double kPclTop = 45;    // PCL's, below its top margin
constexpr double kLine = 12;

struct Run {
    double x;
    double baseline;
    double cell;
    bool underline;
    std::u32string text;
};

struct RunsCase {
    const char* name;
    std::string job;
    std::vector<Run> runs;               // of the first page
    std::vector<std::string> warnings{};
};

void PrintTo(const RunsCase& c, std::ostream* out) { *out << c.name; }

const std::string ESC = "\x1b";
const std::string SO = "\x0e";

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

const std::vector<RunsCase> kCases = {
    {"UnderlineThroughSpaces", ESC + "-\x01" "PAGE TOTALS  1,441.89" + ESC + "-" + std::string(1, '\0') + " X",
     {{0, kTop, kPica, true, U"PAGE TOTALS  1,441.89"}, {22 * kPica, kTop, kPica, false, U"X"}}},
    {"UnderlineNotThroughATabSkip", ESC + "-1A\tB",
     {{0, kTop, kPica, true, U"A"}, {8 * kPica, kTop, kPica, true, U"B"}}},
    {"UnderlineEndsWhereItIsTurnedOff", ESC + "-1AB  " + ESC + "-0CD",
     {{0, kTop, kPica, true, U"AB  "}, {4 * kPica, kTop, kPica, false, U"CD"}}},
    {"PclUnderlineThroughSpaces", ESC + "E" + ESC + "&dDA B" + ESC + "&d@C",
     {{0, kPclTop, kPica, true, U"A B"}, {3 * kPica, kPclTop, kPica, false, U"C"}}},
    {"BlanksCarryARunOn", "H H  H", {{0, kTop, kPica, false, U"H H  H"}}},
    {"LeadingBlanksStartNothing", "   X\r\n\t Y", {{3 * kPica, kTop, kPica, false, U"X"},
                                                  {9 * kPica, kTop + kLine, kPica, false, U"Y"}}},
    // Left margin 79, double width, A: the A is wider than what the margins leave.
    {"WiderThanTheMarginsNotPrinted", "\x1b\x6c\x4f\x0e\x41\x0d\x0a", {},
     {"characters wider than the space between the margins not printed: 1 character"}},
    {"DoubleWidthThatDoesNotFitGoesToTheNextLine", std::string(79, 'x') + SO + "A",
     {{0, kTop, kPica, false, std::u32string(79, U'x')}, {0, kTop + kLine, 2 * kPica, false, U"A"}}},
    {"RightMarginWraps", ESC + "Q\x0a" "ABCDEFGHIJKL",
     {{0, kTop, kPica, false, U"ABCDEFGHIJ"}, {0, kTop + kLine, kPica, false, U"KL"}}},
    {"PclPastTheRightMarginNotPrinted", ESC + "E" + std::string(81, 'x'),
     {{0, kPclTop, kPica, false, std::u32string(80, U'x')}},
     {"characters past the right margin not printed: 1 character"}},
    {"PclWrapsWhenWrapIsOn", ESC + "E" + ESC + "&s0C" + std::string(81, 'x'),
     {{0, kPclTop, kPica, false, std::u32string(80, U'x')}, {0, kPclTop + kLine, kPica, false, U"x"}}},
    // An HMI of 1000/120 inch: wider than the whole line.
    {"PclWiderThanTheMarginsNotPrinted", ESC + "E" + ESC + "&k1000HA", {},
     {"characters wider than the space between the margins not printed: 1 character"}},
    {"OverprintedLineMerged", repeated("TOTAL\r", 1000) + "\n", {{0, kTop, kPica, false, U"TOTAL"}}},
    {"OverprintOfAnotherCharacterKept", "O\b/", {{0, kTop, kPica, false, U"O"}, {0, kTop, kPica, false, U"/"}}},
    {"NoLineSpacingMerged", ESC + "3" + std::string(1, '\0') + repeated("AB\r\n", 1000) + "C",
     {{0, kTop, kPica, false, U"AB"}, {0, kTop, kPica, false, U"C"}}},
};

class PrintedRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(PrintedRuns, OnTheFirstPage) {
    const RunsCase& c = GetParam();
    RecordingPageSurface surface;
    const RenderReport report =
        renderJob(c.job, {.paper = pageSizeOf(Paper::A4), .fit = FormFit::ActualSize}, surface);
    EXPECT_EQ(report.warnings, c.warnings);
    ASSERT_FALSE(surface.pages.empty());
    const auto& runs = surface.pages[0].runs;
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_NEAR(runs[i].x, c.runs[i].x, 1e-6);
        EXPECT_NEAR(runs[i].baseline, c.runs[i].baseline, 1e-6);
        EXPECT_NEAR(runs[i].cellWidth, c.runs[i].cell, 1e-6);
        EXPECT_EQ(runs[i].attributes.underline, c.runs[i].underline);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, PrintedRuns, ::testing::ValuesIn(kCases), PrintedName{});

// A page takes no more than its most cells: here every printable character in
// every combination of bold, italic and underline at each of 471 places of one
// line, printed with no line spacing; the cells past the most are left out and
// said so once.
TEST(PrintedRunsOnAFullPage, StopAtTheMostAPageHolds) {
    std::string job = ESC + "3" + std::string(1, '\0');
    std::size_t distinct = 0;
    for (int print : {0, 8, 64, 128, 8 | 64, 8 | 128, 64 | 128, 8 | 64 | 128}) {
        job += ESC + "!" + std::string(1, static_cast<char>(print));
        for (int code = 33; code < 127; ++code)
            for (int place = 0; place < 471; ++place, ++distinct)
                job += ESC + "$" + static_cast<char>(place & 0xff) + static_cast<char>(place >> 8) +
                       static_cast<char>(code);
    }
    RecordingPageSurface surface;
    const RenderReport report =
        renderJob(job, {.paper = pageSizeOf(Paper::A4), .fit = FormFit::ActualSize}, surface);
    ASSERT_EQ(surface.pages.size(), 1u);
    std::size_t cells = 0;
    for (const auto& run : surface.pages[0].runs) cells += run.text.size();
    EXPECT_EQ(cells, PageBuilder::kMostCells);
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{"characters past the most one page holds not printed: " +
                                       std::to_string(distinct - PageBuilder::kMostCells) +
                                       " characters (262144 on a page)"});
}

}  // namespace
}  // namespace zr::test
