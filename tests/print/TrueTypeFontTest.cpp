// The print font read from its file's bytes (print/pdf/TrueTypeFont.h): each
// character's glyph and box, damaged bytes refused with the reason, and the subset
// a PDF embeds: the glyphs used and the ones they are made of, each under its own
// number, the others empty, the file's checksum right.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "print/pdf/TrueTypeFont.h"
#include "tests/doubles/CaseNames.h"
#include "tests/print/PrintFontFile.h"

namespace zr::test {
namespace {

using pdf::GlyphBox;
using pdf::GlyphId;
using pdf::TrueTypeFont;

std::uint32_t u32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Where the table directory names `tag`.
std::size_t entryOf(const std::string& font, const std::string& tag) {
    const std::size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < tables; ++i)
        if (font.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    ADD_FAILURE() << "no " << tag;
    return 0;
}

bool sameBox(const GlyphBox& a, const GlyphBox& b) {
    return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
}

TEST(TrueTypeFont, GivesEachCharactersGlyphAndItsBox) {
    const TrueTypeFont font = printFont();
    EXPECT_EQ(font.postScriptName(), "DejaVuSansMono");
    EXPECT_EQ(font.metrics().unitsPerEm, 2048);
    const GlyphId h = font.glyphOf(U'H'), g = font.glyphOf(U'g'), block = font.glyphOf(U'\u2588');
    ASSERT_NE(h, 0);
    ASSERT_NE(g, 0);
    ASSERT_NE(block, 0);
    EXPECT_NE(h, g);
    // A capital stands on the baseline, a descender reaches below it, the full
    // block from the font's descent to its ascent.
    EXPECT_EQ(font.box(h).yMin, 0);
    EXPECT_GT(font.box(h).yMax, 1000);
    EXPECT_LT(font.box(g).yMin, -300);
    EXPECT_LE(font.box(block).yMin, font.metrics().descent);
    EXPECT_GE(font.box(block).yMax, font.metrics().ascent);
    // A monospaced font: one advance for all.
    EXPECT_EQ(font.advance(h), font.advance(block));
    EXPECT_EQ(font.glyphOf(U'\U0010FFFD'), 0) << "a character the font does not have";
    EXPECT_TRUE(sameBox(font.box(font.glyphOf(U' ')), GlyphBox{})) << "a blank has no outline";
}

struct DamageCase {
    const char* name;
    std::string (*damage)(std::string font);
    std::string reason;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase kDamages[] = {
    {"Empty", [](std::string) { return std::string(); }, "not a TrueType font"},
    {"AnotherKindOfFile", [](std::string) { return std::string("%PDF-1.4\n"); }, "not a TrueType font"},
    {"DirectoryCutShort", [](std::string font) { return font.substr(0, 40); }, "its table directory is cut short"},
    {"FileCutShort", [](std::string font) { return font.substr(0, font.size() / 2); }, "lies outside the file"},
    {"NoCharacterMap",
     [](std::string font) {
         font.replace(entryOf(font, "cmap"), 4, "xmap");
         return font;
     },
     "it has no cmap table"},
    {"NoOutlines",
     [](std::string font) {
         font.replace(entryOf(font, "glyf"), 4, "xlyf");
         return font;
     },
     "it has no glyf table"},
    {"NoGlyphs",
     [](std::string font) {
         const std::size_t maxp = u32(font, entryOf(font, "maxp") + 8);
         font[maxp + 4] = font[maxp + 5] = 0;
         return font;
     },
     "its head, hhea, maxp, hmtx or loca table is damaged"},
};

class DamagedFont : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFont, IsRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(TrueTypeFont::read(GetParam().damage(printFontBytes()), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Bytes, DamagedFont, ::testing::ValuesIn(kDamages), PrintedName{});

// The subset of É (a composite of E and an accent) and the full block: those, the
// glyphs É is made of and the missing glyph keep their outlines under their
// numbers; every other glyph is empty; the file is a font again, with its
// checksum.
TEST(TrueTypeFont, SubsetHoldsTheGlyphsUsedAndTheirParts) {
    const TrueTypeFont font = printFont();
    const GlyphId accented = font.glyphOf(U'\u00C9'), block = font.glyphOf(U'\u2588'), other = font.glyphOf(U'Q');
    std::vector<bool> used(font.glyphCount(), false);
    used[accented] = used[block] = true;
    const std::string bytes = font.subset(used);
    std::string error;
    const std::optional<TrueTypeFont> subset = TrueTypeFont::read(bytes, error);
    ASSERT_TRUE(subset) << error;
    EXPECT_EQ(subset->glyphCount(), font.glyphCount());
    EXPECT_TRUE(sameBox(subset->box(accented), font.box(accented)));
    EXPECT_TRUE(sameBox(subset->box(block), font.box(block)));
    EXPECT_TRUE(sameBox(subset->box(0), font.box(0)));
    EXPECT_TRUE(sameBox(subset->box(font.glyphOf(U'E')), font.box(font.glyphOf(U'E')))) << "a part of the É";
    EXPECT_TRUE(sameBox(subset->box(other), GlyphBox{})) << "a glyph not used";
    EXPECT_LT(bytes.size(), printFontBytes().size() / 4);
    // The whole file sums to the font's magic number.
    ASSERT_EQ(bytes.size() % 4, 0u) << "every table padded to four bytes";
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 4) sum += u32(bytes, at);
    EXPECT_EQ(sum, 0xb1b0afbau);
}

}  // namespace
}  // namespace zr::test
