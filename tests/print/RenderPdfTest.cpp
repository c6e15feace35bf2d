// Jobs rendered into real PDFs and read back with pdftotext -bbox: where each word
// stands (its left edge from the start of the printed line, the width of each of
// its characters, its baseline from the top of the form, all placed on the sheet
// as the form is: inside the margins, made smaller as far as it must) shows the
// pitch, the line spacing and the printer language's state; the page count shows
// form feeds and form lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "print/RenderFile.h"
#include "render/FormPlacement.h"
#include "render/PageGeometry.h"
#include "tests/doubles/CaseNames.h"
#include "tests/print/PrintRig.h"
#include "text/CodePage437.h"

namespace zr::test {
namespace {

// Character widths of the pitches, in points.
constexpr double kPica = 7.2;          // 10 per inch
constexpr double kElite = 6.0;         // 12 per inch
constexpr double kFifteen = 4.8;       // 15 per inch
constexpr double kCondensed = 4.2;     // 17.14 per inch
constexpr double kEliteCondensed = 3.6;  // 20 per inch
constexpr double kPclCompressed = 72 / 16.67;
// ESC/P's first baseline (the seventh dot of the head), and PCL's below its
// half-inch top margin.
constexpr double kTop = 7;
constexpr double kPclTop = 36 + 9;
constexpr double kLine = 12;
// pdftotext's word box reaches the font's ascent above the baseline and its
// descent below: DejaVu Sans Mono's are 1901 and 483 of its 2048 units, so the
// baseline lies this part of the box's height above its bottom.
constexpr double kDescentShare = 483.0 / (1901 + 483);
// Box-drawing characters fill their cell: their glyphs (the full block reaches
// from 512 units below the baseline to 1921 above it) stand this far above the
// letters' baseline, in points of an unscaled 9-point cell.
constexpr double kBoxRise = (512.0 / 2433 - 2.0 / 9) * 9;
constexpr double kTolerance = 0.05;

struct Word {
    int page;
    std::string text;
    double x;         // from the printed line's left end
    double cell;      // each character's width
    double baseline;  // from the top of the form
};

struct RenderCase {
    const char* name;
    std::string job;
    int pages;
    std::vector<Word> words;  // every word of the pages they are on, in reading order
    LanguageChoice language = LanguageChoice::ByContent;
    Paper paper = Paper::A4;
    double formLength = 0;  // 0: as long as the sheet
    FormFit fit = FormFit::Fitted;
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xc0) != 0x80 ? 1 : 0;
    return n;
}

const std::string ESC = "\x1b";

const std::vector<RenderCase> kCases = {
    {"PlainLines", "AB CD\r\nEFG\r\n", 1,
     {{1, "AB", 0, kPica, kTop}, {1, "CD", 3 * kPica, kPica, kTop}, {1, "EFG", 0, kPica, kTop + kLine}}},
    {"LineFeedAlsoReturnsTheCarriage", "AB\nCD", 1, {{1, "AB", 0, kPica, kTop}, {1, "CD", 0, kPica, kTop + kLine}}},
    {"CarriageReturnOverprints", "HELLO\r    /\r\n", 1,
     {{1, "HELLO", 0, kPica, kTop}, {1, "/", 4 * kPica, kPica, kTop}}},
    {"BackspaceOverprints", "AB\b_C", 1, {{1, "AB", 0, kPica, kTop}, {1, "_C", kPica, kPica, kTop}}},
    {"TabStopsEveryEightColumns", "A\tB\tC", 1,
     {{1, "A", 0, kPica, kTop}, {1, "B", 8 * kPica, kPica, kTop}, {1, "C", 16 * kPica, kPica, kTop}}},
    {"FormFeedStartsAPage", "one\fTwo\f", 2, {{1, "one", 0, kPica, kTop}, {2, "Two", 0, kPica, kTop}}},
    {"FormFeedOnAnEmptyPageEjectsIt", "\f\fX", 3, {{3, "X", 0, kPica, kTop}}},
    {"SeventyLinesFillAnA4Form", repeated("\r\n", 69) + "X\r\nY", 2,
     {{1, "X", 0, kPica, kTop + 69 * kLine}, {2, "Y", 0, kPica, kTop}}},
    {"SixtySixLinesFillALetterForm", repeated("\r\n", 65) + "X\r\nY", 2,
     {{1, "X", 0, kPica, kTop + 65 * kLine}, {2, "Y", 0, kPica, kTop}},
     LanguageChoice::ByContent, Paper::Letter},
    {"PageLengthInLines", ESC + "C\x03" "1\r\n2\r\n3\r\n4", 2,
     {{1, "1", 0, kPica, kTop}, {1, "2", 0, kPica, kTop + kLine}, {1, "3", 0, kPica, kTop + 2 * kLine},
      {2, "4", 0, kPica, kTop}},
     LanguageChoice::ByContent, Paper::A4, 3 * kLine},
    {"PageLengthInInches", ESC + "C" + std::string(1, '\0') + "\x01" + repeated("L\r\n", 6) + "M", 2,
     {{1, "L", 0, kPica, kTop}, {1, "L", 0, kPica, kTop + kLine}, {1, "L", 0, kPica, kTop + 2 * kLine},
      {1, "L", 0, kPica, kTop + 3 * kLine}, {1, "L", 0, kPica, kTop + 4 * kLine},
      {1, "L", 0, kPica, kTop + 5 * kLine}, {2, "M", 0, kPica, kTop}},
     LanguageChoice::ByContent, Paper::A4, 72},
    {"SkipOverPerforation", ESC + "C\x06" + ESC + "N\x02" + "1\r\n2\r\n3\r\n4\r\n5", 2,
     {{1, "1", 0, kPica, kTop}, {1, "2", 0, kPica, kTop + kLine}, {1, "3", 0, kPica, kTop + 2 * kLine},
      {1, "4", 0, kPica, kTop + 3 * kLine}, {2, "5", 0, kPica, kTop}},
     LanguageChoice::ByContent, Paper::A4, 6 * kLine},
    {"LineSpacings", ESC + "0A\r\n" + ESC + "1B\r\n" + ESC + "3\x24" "C\r\n" + ESC + "A\x18" "D\r\n" + ESC + "2E", 1,
     {{1, "A", 0, kPica, kTop}, {1, "B", 0, kPica, kTop + 9}, {1, "C", 0, kPica, kTop + 16},
      {1, "D", 0, kPica, kTop + 28}, {1, "E", 0, kPica, kTop + 52}}},
    {"CondensedOnAndOffInEscP", "AB \x0f" "CD \x12" "EF " + ESC + "\x0f" "GH", 1,
     {{1, "AB", 0, kPica, kTop},
      {1, "CD", 3 * kPica, kCondensed, kTop},
      {1, "EF", 3 * kPica + 3 * kCondensed, kPica, kTop},
      {1, "GH", 6 * kPica + 3 * kCondensed, kCondensed, kTop}}},
    {"PitchesInEscP", ESC + "MAB " + ESC + "gCD " + ESC + "M\x0f" "EF " + ESC + "P\x12GH", 1,
     {{1, "AB", 0, kElite, kTop},
      {1, "CD", 3 * kElite, kFifteen, kTop},
      {1, "EF", 3 * kElite + 3 * kFifteen, kEliteCondensed, kTop},
      {1, "GH", 3 * kElite + 3 * kFifteen + 3 * kEliteCondensed, kPica, kTop}}},
    {"MasterSelect", ESC + "!\x04" "AB " + ESC + "!\x20" "CD " + ESC + "!" + std::string(1, '\0') + "EF", 1,
     {{1, "AB", 0, kCondensed, kTop},
      {1, "CD", 3 * kCondensed, 2 * kPica, kTop},
      {1, "EF", 3 * kCondensed + 6 * kPica, kPica, kTop}}},
    {"DoubleWidthForTheLine", "\x0e" "AB\r\nCD \x0e" "EF\x14GH", 1,
     {{1, "AB", 0, 2 * kPica, kTop}, {1, "CD", 0, kPica, kTop + kLine},
      {1, "EFGH", 3 * kPica, 0, kTop + kLine}}},
    {"DoubleWidthSwitched", ESC + "W1AB" + ESC + "W0 CD", 1,
     {{1, "AB", 0, 2 * kPica, kTop}, {1, "CD", 5 * kPica, kPica, kTop}}},
    {"EightyColumnsFitAndTheNextWraps", std::string(81, 'x'), 1,
     {{1, std::string(80, 'x'), 0, kPica, kTop}, {1, "x", 0, kPica, kTop + kLine}}},
    {"ColumnsThatFitCondensed", "\x0f" + std::string(137, 'y') + "z", 1,
     {{1, std::string(137, 'y'), 0, kCondensed, kTop}, {1, "z", 0, kCondensed, kTop + kLine}}},
    {"UnknownEscapesSkippedAsTwoBytes", "A" + ESC + "~B" + ESC + "yC" + ESC + "x\x01" "D", 1,
     {{1, "ABCD", 0, kPica, kTop}}},
    {"BitImageDataSkippedByItsLength", "X" + ESC + "K\x0c" + std::string(1, '\0') + std::string(12, 'A') + "Y " + ESC +
         "*\x21\x02" + std::string(1, '\0') + std::string(6, 'B') + "Z",
     1, {{1, "X", 0, kPica, kTop}, {1, "Y", 3 * kPica, kPica, kTop}, {1, "Z", 5 * kPica + 1.2, kPica, kTop}}},
    {"BoxDrawingOfCodePage437", "\xc9\xcd\xbb\r\n\xba \xba\r\n\xc8\xcd\xbc \x82\x9c\xe1", 1,
     {{1, "\u2554\u2550\u2557", 0, kPica, kTop - kBoxRise},
      {1, "\u2551", 0, kPica, kTop + kLine - kBoxRise},
      {1, "\u2551", 2 * kPica, kPica, kTop + kLine - kBoxRise},
      {1, "\u255a\u2550\u255d", 0, kPica, kTop + 2 * kLine - kBoxRise},
      {1, "\u00e9\u00a3\u00df", 4 * kPica, kPica, kTop + 2 * kLine}}},
    {"LetterPaper", "AB", 1, {{1, "AB", 0, kPica, kTop}}, LanguageChoice::ByContent, Paper::Letter},
    {"CondensedOnAndOffInPcl", ESC + "&k2SAB " + ESC + "&k0SCD " + ESC + "(s16.67HEF", 1,
     {{1, "AB", 0, kPclCompressed, kPclTop},
      {1, "CD", 3 * kPclCompressed, kPica, kPclTop},
      {1, "EF", 3 * kPclCompressed + 3 * kPica, kPclCompressed, kPclTop}}},
    {"PclResetAndLinesPerInch", ESC + "E" + ESC + "&l8DA\r\nB\nC", 1,
     // The cursor stays where the reset put it; the next lines are 1/8 inch apart.
     {{1, "A", 0, kPica, kPclTop}, {1, "B", 0, kPica, kPclTop + 9}, {1, "C", kPica, kPica, kPclTop + 18}}},
    {"PclTextLength", ESC + "E" + ESC + "&l2F" + "1\r\n2\r\n3", 2,
     {{1, "1", 0, kPica, kPclTop}, {1, "2", 0, kPica, kPclTop + kLine}, {2, "3", 0, kPica, kPclTop}}},
    {"EscEIsBoldInEscP", ESC + "EBold", 1, {{1, "Bold", 0, kPica, kTop}}, LanguageChoice::EscP},
    {"EscEIsAResetInPcl", ESC + "EBold", 1, {{1, "Bold", 0, kPica, kPclTop}}},
    {"ActualSize", "AB\r\nC", 1, {{1, "AB", 0, kPica, kTop}, {1, "C", 0, kPica, kTop + kLine}},
     LanguageChoice::ByContent, Paper::A4, 0, FormFit::ActualSize},
    // A form of 22 inches at its own size makes the page as long.
    {"ActualSizeOfALongForm", ESC + "C" + std::string(1, '\0') + "\x16" + repeated("\r\n", 120) + "END", 1,
     {{1, "END", 0, kPica, kTop + 120 * kLine}}, LanguageChoice::ByContent, Paper::Letter, 22 * 72,
     FormFit::ActualSize},
    // Fitted, the same form is made smaller to fit the sheet's height.
    {"LongFormFitted", ESC + "C" + std::string(1, '\0') + "\x16" + repeated("\r\n", 120) + "END", 1,
     {{1, "END", 0, kPica, kTop + 120 * kLine}}, LanguageChoice::ByContent, Paper::Letter, 22 * 72},
};

class RenderPdf : public PrintDirectory, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(RenderPdf, WordsStandWhereThePrinterPutsThem) {
    const RenderCase& c = GetParam();
    writeBytes(dir / "job.prn", c.job);
    PrintSettings settings;
    settings.paper = c.paper;
    settings.language = c.language;
    settings.fit = c.fit;
    const Outcome outcome = renderFile((dir / "job.prn").string(), (dir / "job.pdf").string(), settings);
    ASSERT_EQ(outcome.status, 0) << ::testing::PrintToString(outcome.lines);
    std::string error;
    const auto pages = readPdf(dir / "job.pdf", error);
    ASSERT_TRUE(pages) << error;
    ASSERT_EQ(pages->size(), static_cast<std::size_t>(c.pages));
    const PageSize paper = pageSizeOf(c.paper);
    const FormPlacement placed = placeForm(
        paper, {.width = geometry::kLineWidth, .top = 0, .bottom = c.formLength > 0 ? c.formLength : paper.height},
        c.fit);
    for (std::size_t p = 0; p < pages->size(); ++p) {
        const PdfPage& page = (*pages)[p];
        EXPECT_NEAR(page.width, placed.sheet.width, kTolerance);
        EXPECT_NEAR(page.height, placed.sheet.height, kTolerance);
        std::vector<Word> expected;
        for (const Word& word : c.words)
            if (word.page == static_cast<int>(p) + 1) expected.push_back(word);
        std::vector<std::string> texts, expectedTexts;
        for (const PdfWord& word : page.words) texts.push_back(word.text);
        for (const Word& word : expected) expectedTexts.push_back(word.text);
        ASSERT_EQ(texts, expectedTexts) << "page " << p + 1;
        for (std::size_t w = 0; w < expected.size(); ++w) {
            const PdfWord& word = page.words[w];
            SCOPED_TRACE("page " + std::to_string(p + 1) + " word " + word.text);
            EXPECT_NEAR(word.xMin, placed.left + placed.scale * expected[w].x, kTolerance);
            if (expected[w].cell > 0) {
                EXPECT_NEAR((word.xMax - word.xMin) / static_cast<double>(characters(word.text)),
                            placed.scale * expected[w].cell, kTolerance);
            }
            EXPECT_NEAR(word.yMax - kDescentShare * (word.yMax - word.yMin),
                        placed.top + placed.scale * expected[w].baseline, kTolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, RenderPdf, ::testing::ValuesIn(kCases), PrintedName{});

// Every byte from 0 to 255 in order: the control codes act (the form feed at 12
// ejects a page that holds nothing yet, SO and SI are switched off again by DC4 and
// DC2, ESC takes the byte after it), DEL prints nothing, and every other byte
// prints as its code page 437 character.
TEST_F(PrintDirectory, EveryByteFromZeroTo255) {
    std::string job;
    for (int code = 0; code < 256; ++code) job += static_cast<char>(code);
    writeBytes(dir / "job.prn", job);
    const Outcome outcome = renderFile((dir / "job.prn").string(), (dir / "job.pdf").string(), PrintSettings{});
    ASSERT_EQ(outcome.status, 0) << ::testing::PrintToString(outcome.lines);
    std::string error;
    const auto pages = readPdf(dir / "job.pdf", error);
    ASSERT_TRUE(pages) << error;
    ASSERT_EQ(pages->size(), 2u);
    EXPECT_TRUE((*pages)[0].words.empty());
    std::string expected;
    for (int code = 33; code < 255; ++code)
        if (code != 127) expected += utf8(codePage437ToUnicode(static_cast<std::uint8_t>(code)));
    const PageSize paper = pageSizeOf(Paper::A4);
    const double scale = placeForm(paper, {.width = geometry::kLineWidth, .top = 0, .bottom = paper.height},
                                   FormFit::Fitted).scale;
    std::string printed;
    for (const PdfWord& word : (*pages)[1].words) {
        printed += word.text;
        EXPECT_NEAR((word.xMax - word.xMin) / static_cast<double>(characters(word.text)), scale * kPica, kTolerance)
            << word.text;
    }
    EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace zr::test
