// How each character of code page 437 stands in its cell of nine dots, the
// baseline on the seventh (print/pdf/CellGlyphs.h): every glyph's ink within the
// cell, letters in seven and a half dots (capital to descender at most 8.5 points
// in a cell of 1/8 inch), accented capitals made lower to stay there, and the
// box-drawing and block characters filling the cell from its top to its bottom.
#include <gtest/gtest.h>

#include <string>

#include "print/pdf/CellGlyphs.h"
#include "tests/print/PrintFontFile.h"
#include "text/CodePage437.h"

namespace zr::test {
namespace {

constexpr double kAbove = 7.0 / 9;  // the cell above the baseline and below it
constexpr double kBelow = 2.0 / 9;
constexpr double kCell = 9;  // points, 1/8 inch
constexpr double kTiny = 1e-9;

// The ink of a character in parts of the cell's height, upwards from the baseline.
struct Ink {
    double bottom;
    double top;
};

Ink inkOf(const pdf::TrueTypeFont& font, pdf::CellGlyphs& cells, char32_t character) {
    const pdf::CellGlyph glyph = cells.of(character);
    const pdf::GlyphBox box = font.box(glyph.glyph);
    const double unit = glyph.em / font.metrics().unitsPerEm;
    return {glyph.rise + box.yMin * unit, glyph.rise + box.yMax * unit};
}

bool fillsTheCell(char32_t character) { return character >= 0x2500 && character <= 0x259f; }

TEST(CellGlyphs, EveryCharacterKeepsItsInkInItsCell) {
    const pdf::TrueTypeFont font = printFont();
    pdf::CellGlyphs cells(font);
    const Ink letters{inkOf(font, cells, U'g').bottom, inkOf(font, cells, U'l').top};
    for (int code = 1; code < 256; ++code) {
        const char32_t character = codePage437ToUnicode(static_cast<std::uint8_t>(code));
        const Ink ink = inkOf(font, cells, character);
        SCOPED_TRACE("code " + std::to_string(code));
        EXPECT_GE(ink.bottom, -kBelow - 0.01);
        EXPECT_LE(ink.top, kAbove + 0.01);
        if (!fillsTheCell(character) && character != U'\u2320' && character != U'\u2321') {
            EXPECT_LE(ink.top, letters.top + kTiny);
        }
    }
}

TEST(CellGlyphs, LettersTakeSevenAndAHalfDots) {
    const pdf::TrueTypeFont font = printFont();
    pdf::CellGlyphs cells(font);
    const double capitalToDescender = inkOf(font, cells, U'H').top - inkOf(font, cells, U'g').bottom;
    EXPECT_LE(capitalToDescender * kCell, 8.5);
    EXPECT_GE(capitalToDescender * kCell, 6.5);
    // The tallest letter to the font's descent: seven and a half dots.
    const double unit = cells.of(U'H').em / font.metrics().unitsPerEm;
    EXPECT_NEAR(inkOf(font, cells, U'l').top - font.metrics().descent * unit, 7.5 / 9, 1e-9);
    // An accented capital is made lower to stay within the letters' height.
    EXPECT_LT(cells.of(U'\u00C9').em, cells.of(U'E').em);
    EXPECT_NEAR(inkOf(font, cells, U'\u00C9').top, inkOf(font, cells, U'l').top, 1e-9);
    EXPECT_EQ(cells.of(U'E').rise, 0);
}

TEST(CellGlyphs, BoxesAndBlocksFillTheCell) {
    const pdf::TrueTypeFont font = printFont();
    pdf::CellGlyphs cells(font);
    for (char32_t character : {U'\u2588', U'\u2551', U'\u2502', U'\u256c'}) {
        const Ink ink = inkOf(font, cells, character);
        EXPECT_NEAR(ink.bottom, -kBelow, 1e-9) << static_cast<int>(character);
        EXPECT_NEAR(ink.top, kAbove, 1e-9) << static_cast<int>(character);
    }
    // The upper half block fills the top half, the lower one the bottom half.
    EXPECT_NEAR(inkOf(font, cells, U'\u2580').bottom, (kAbove - kBelow) / 2, 0.01);
    EXPECT_NEAR(inkOf(font, cells, U'\u2584').top, (kAbove - kBelow) / 2, 0.01);
}

}  // namespace
}  // namespace zr::test
