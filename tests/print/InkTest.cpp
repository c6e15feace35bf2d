// Where ink lands on the sheet, read from the pages as pdftoppm draws them: no ink
// in the quarter inch along any edge, none past the printed line's right end, an
// underline under blanks and not under a tab's skip, rows at 8 lines per inch that
// share no pixel row and boxes that still join there, the gap a printer leaves
// between rows at 6 lines per inch, and letters no taller than the printer's.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "print/RenderFile.h"
#include "render/FormPlacement.h"
#include "render/PageGeometry.h"
#include "render/Paper.h"
#include "tests/doubles/CaseNames.h"
#include "tests/print/PrintRig.h"

namespace zr::test {
namespace {

const std::string ESC = "\x1b";
const std::string CRLF = "\r\n";
constexpr double kPica = 7.2;
constexpr double kTop = 7;  // ESC/P's first baseline
// Letters with descenders, capitals with accents (É, Ç, Å), the vertical bar and
// the underscore: the tallest and lowest ink of the font's letters.
const std::string kInk = "\x90gjpqy\x80\x8f|_HW";
// The same with the full block, which fills its cell.
const std::string kBlockInk = kInk + "\xdb";

std::string line(int columns, const std::string& ink = kInk) {
    std::string text;
    for (int i = 0; i < columns; ++i) text += ink[static_cast<std::size_t>(i) % ink.size()];
    return text;
}

// The lines that fill a form as long as the sheet at 6 lines per inch.
int formLines(Paper paper) { return paper == Paper::Letter ? 66 : 70; }

FormPlacement fullForm(Paper paper) {
    const PageSize sheet = pageSizeOf(paper);
    return placeForm(sheet, {.width = geometry::kLineWidth, .top = 0, .bottom = sheet.height}, FormFit::Fitted);
}

class Ink : public PrintDirectory {
protected:
    // The job's first page, drawn at `dpi`.
    std::optional<GreyPage> drawn(const std::string& job, Paper paper, int dpi,
                                  FormFit fit = FormFit::Fitted, const std::string& name = "job") {
        writeBytes(dir / (name + ".prn"), job);
        PrintSettings settings;
        settings.paper = paper;
        settings.fit = fit;
        const Outcome outcome = renderFile((dir / (name + ".prn")).string(), (dir / (name + ".pdf")).string(), settings);
        EXPECT_EQ(outcome.status, 0) << ::testing::PrintToString(outcome.lines);
        std::string error;
        std::optional<GreyPage> page = drawPage(dir / (name + ".pdf"), 1, dpi, error);
        EXPECT_TRUE(page) << error;
        return page;
    }
};

// Which pixel rows hold any ink.
std::vector<bool> inkedRows(const GreyPage& page) {
    std::vector<bool> rows(static_cast<std::size_t>(page.height));
    for (int y = 0; y < page.height; ++y) rows[static_cast<std::size_t>(y)] = page.inked(0, y, page.width, y + 1) > 0;
    return rows;
}

// The runs of inked pixel rows, as first and last row.
std::vector<std::pair<int, int>> bands(const std::vector<bool>& rows) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        if (!rows[static_cast<std::size_t>(y)]) continue;
        if (found.empty() || found.back().second != y - 1) found.push_back({y, y});
        found.back().second = y;
    }
    return found;
}

struct MarginCase {
    std::string name;
    Paper paper;
    std::string job;
};

void PrintTo(const MarginCase& c, std::ostream* out) { *out << c.name; }

std::string fullPage(Paper paper, const std::string& first, const std::string& rest) {
    std::string job = first + CRLF;
    for (int i = 1; i < formLines(paper); ++i) job += rest + CRLF;
    return job;
}

// A full form of 80 columns, of 132 compressed ones, and one with a double-width
// title on its first line, on each sheet.
std::vector<MarginCase> marginCases() {
    std::vector<MarginCase> cases;
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        const std::string sheet = paperName(paper);
        cases.push_back({sheet + "EightyColumns", paper, fullPage(paper, line(80, kBlockInk), line(80, kBlockInk))});
        cases.push_back({sheet + "Compressed132Columns", paper,
                         "\x0f" + fullPage(paper, line(132, kBlockInk), line(132, kBlockInk))});
        cases.push_back({sheet + "DoubleWidthTitle", paper,
                         fullPage(paper, "\x0e" + line(40, kBlockInk), line(80, kBlockInk))});
    }
    return cases;
}

class Margins : public Ink, public ::testing::WithParamInterface<MarginCase> {};

// A full form's ink, full blocks in every line, keeps out of the quarter inch
// along every edge, and comes close to it: the form is made no smaller than it
// must.
TEST_P(Margins, HoldNoInkAndThePrintReachesThem) {
    const MarginCase& c = GetParam();
    const std::optional<GreyPage> page = drawn(c.job, c.paper, 200);
    ASSERT_TRUE(page);
    const int margin = page->pixelOf(kPointsPerInch / 4), twice = page->pixelOf(kPointsPerInch / 2);
    const int w = page->width, h = page->height;
    EXPECT_EQ(page->inked(0, 0, w, margin), 0) << "top";
    EXPECT_EQ(page->inked(0, h - margin, w, h), 0) << "bottom";
    EXPECT_EQ(page->inked(0, 0, margin, h), 0) << "left";
    EXPECT_EQ(page->inked(w - margin, 0, w, h), 0) << "right";
    EXPECT_GT(page->inked(0, margin, w, twice), 0) << "the first line lies just inside the top margin";
    EXPECT_GT(page->inked(0, h - twice, w, h - margin), 0) << "the last line just inside the bottom one";
}

INSTANTIATE_TEST_SUITE_P(FullForms, Margins, ::testing::ValuesIn(marginCases()), PrintedName{});

// Rows 1/8 inch apart: the odd rows and the even rows, drawn apart, ink no pixel
// row in common at 100 dpi, whatever the letters (the tallest and lowest there are).
TEST_F(Ink, RowsAtEightLinesPerInchShareNoPixelRow) {
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        std::vector<std::vector<bool>> rows;
        for (int parity = 0; parity < 2; ++parity) {
            std::string job = ESC + "0";
            for (int row = 0; row < 80; ++row) job += (row % 2 == parity ? line(80) : "") + CRLF;
            const std::optional<GreyPage> page = drawn(job, paper, 100, FormFit::Fitted, "rows" + std::to_string(parity));
            ASSERT_TRUE(page);
            rows.push_back(inkedRows(*page));
            EXPECT_EQ(bands(rows.back()).size(), 40u);
        }
        for (std::size_t y = 0; y < rows[0].size(); ++y)
            EXPECT_FALSE(rows[0][y] && rows[1][y]) << "pixel row " << y << " on " << paperName(paper);
    }
}

// Rows 1/6 inch apart leave the printer's gap: three dots' height between cells
// (2.9 points on A4), at least two whole blank pixel rows at 100 dpi.
TEST_F(Ink, RowsAtSixLinesPerInchLeaveTheGapAPrinterLeaves) {
    std::string job;
    for (int row = 0; row < 30; ++row) job += line(80, kBlockInk) + CRLF;
    const std::optional<GreyPage> page = drawn(job, Paper::A4, 100);
    ASSERT_TRUE(page);
    const std::vector<std::pair<int, int>> found = bands(inkedRows(*page));
    ASSERT_EQ(found.size(), 30u);
    for (std::size_t i = 1; i < found.size(); ++i) EXPECT_GE(found[i].first - found[i - 1].second - 1, 2) << i;
}

// Box-drawing and block characters fill their cells, so a column of them at 8
// lines per inch is one unbroken stroke.
TEST_F(Ink, BoxesJoinAtEightLinesPerInch) {
    std::string job = ESC + "0";
    for (int row = 0; row < 20; ++row) job += "\xb3 \xdb" + CRLF;  // the vertical line and the full block
    const std::optional<GreyPage> page = drawn(job, Paper::A4, 100);
    ASSERT_TRUE(page);
    const FormPlacement placed = fullForm(Paper::A4);
    const int top = page->pixelOf(placed.top + placed.scale * 1), bottom = page->pixelOf(placed.top + placed.scale * 179);
    for (int column : {0, 2}) {
        const int x = page->pixelOf(placed.left + placed.scale * (column + 0.5) * kPica);
        for (int y = top; y < bottom; ++y) EXPECT_LT(page->at(x, y), 128) << "column " << column << " row " << y;
    }
}

// An underline runs under the blanks it was on for and ends where it is turned
// off; the distance a tab skips stays bare.
TEST_F(Ink, UnderlineUnderBlanksNotUnderATabSkip) {
    const std::string job = ESC + "-1PAGE TOTALS  1,441.89" + ESC + "-0" + CRLF + ESC + "-1A\tB" + ESC + "-0" + CRLF;
    const std::optional<GreyPage> page = drawn(job, Paper::A4, 300);
    ASSERT_TRUE(page);
    const FormPlacement placed = fullForm(Paper::A4);
    // The middle of the underline, 1.5 dots below the baseline, and the cells from
    // column `from` to column `to` on a line, a pixel in from their ends.
    const auto dark = [&](int lineIndex, int from, int to) {
        const double y = placed.top + placed.scale * (kTop + 12 * lineIndex + 1.5);
        const int x0 = page->pixelOf(placed.left + placed.scale * from * kPica) + 1;
        const int x1 = page->pixelOf(placed.left + placed.scale * to * kPica) - 1;
        return page->inked(x0, page->pixelOf(y), x1, page->pixelOf(y) + 1, 128);
    };
    EXPECT_GT(dark(0, 4, 5), 0) << "the blank after PAGE";
    EXPECT_GT(dark(0, 11, 13), 0) << "the two blanks after TOTALS";
    EXPECT_GT(dark(0, 20, 21), 0) << "the last cell underlined";
    EXPECT_EQ(dark(0, 21, 40), 0) << "after underlining was turned off";
    EXPECT_GT(dark(1, 0, 1), 0);
    EXPECT_EQ(dark(1, 1, 8), 0) << "the tab's skip";
    EXPECT_GT(dark(1, 8, 9), 0);
}

struct EdgeCase {
    const char* name;
    std::string job;
    bool printed;  // whether anything is printed at all
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class RightEdge : public Ink, public ::testing::WithParamInterface<EdgeCase> {};

// Nothing is printed past the right end of the line, however a job presses on it.
TEST_P(RightEdge, HasNoInkPastTheLine) {
    const EdgeCase& c = GetParam();
    const std::optional<GreyPage> page = drawn(c.job, Paper::A4, 100);
    ASSERT_TRUE(page);
    const FormPlacement placed = fullForm(Paper::A4);
    const int end = page->pixelOf(placed.left + placed.scale * geometry::kLineWidth) + 1;
    EXPECT_EQ(page->inked(end, 0, page->width, page->height), 0);
    EXPECT_EQ(page->inked(0, 0, page->width, page->height) > 0, c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RightEdge,
    ::testing::Values(EdgeCase{"LeftMargin79DoubleWidth", "\x1b\x6c\x4f\x0e\x41\x0d\x0a", false},
                      EdgeCase{"DoubleWidthAtColumn80", std::string(79, 'M') + "\x0e" "MM" + CRLF, true},
                      EdgeCase{"CondensedPastColumn137", "\x0f" + std::string(150, 'M') + CRLF, true},
                      EdgeCase{"PclPastTheMargin", ESC + "E" + std::string(90, 'M') + CRLF, true},
                      EdgeCase{"PclWrapped", ESC + "E" + ESC + "&s0C" + std::string(90, 'M') + CRLF, true}),
    PrintedName{});

// At its own size, from the top of an accented capital to the bottom of the
// lowest descender, letters are no taller than the printer's 8.5 points, and no
// shorter than its seven dots.
TEST_F(Ink, LettersAreAsTallAsThePrintersAtMost) {
    const std::optional<GreyPage> page = drawn(line(80) + CRLF, Paper::A4, 300, FormFit::ActualSize);
    ASSERT_TRUE(page);
    const std::vector<std::pair<int, int>> found = bands(inkedRows(*page));
    ASSERT_EQ(found.size(), 1u);
    const double height = (found[0].second - found[0].first + 1) * 72.0 / 300;
    EXPECT_LE(height, 8.5);
    EXPECT_GE(height, 7.0);
}

}  // namespace
}  // namespace zr::test
