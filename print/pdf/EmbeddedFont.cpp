/*
 * Collects the glyphs a document shows and writes them as an embedded font. Calls to use() mark
 * glyphs and remember a character for each; write() then turns those marks into the subset, its
 * name and the map back to characters. All three read the same tables, so write() belongs after
 * the last use(), or later glyphs would be absent from the file. Codes in the text are glyph
 * numbers throughout.
 */
#include "print/pdf/EmbeddedFont.h"

#include <cmath>

#include "print/pdf/PdfSyntax.h"

namespace zr::pdf {

namespace {

// Font descriptor flags: every glyph the same width; glyphs outside the standard
// Latin set; slanted.
constexpr int kFixedPitch = 1, kSymbolic = 4, kItalic = 64;
// ToUnicode's blocks hold at most this many codes each.
constexpr std::size_t kCodesPerBlock = 100;

// Characters from U+10000 up become a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
// D83D and lower ten DE00.
void appendUtf16(std::string& out, char32_t character) {
    if (character >= 0x10000) {
        appendHex4(out, 0xd800 + ((character - 0x10000) >> 10));
        appendHex4(out, 0xdc00 + ((character - 0x10000) & 0x3ff));
    } else {
        appendHex4(out, character);
    }
}

}  // namespace

EmbeddedFont::EmbeddedFont(const TrueTypeFont& font)
    : font_(font), used_(font.glyphCount(), false), characters_(font.glyphCount(), 0) {
    const int units = font.metrics().unitsPerEm;
    // The advance of M stands for every glyph: 1233 units in an em of 2048 give 602.
    advance_ = static_cast<int>(std::lround(font.advance(font.glyphOf(U'M')) * 1000.0 / units));
}

// A glyph number past the font's count is ignored. Where several characters share a glyph, the
// first one used is what searching and copying will yield.
void EmbeddedFont::use(GlyphId glyph, char32_t character) {
    if (glyph >= used_.size()) return;
    anyUsed_ = true;
    used_[glyph] = true;
    if (characters_[glyph] == 0) characters_[glyph] = character;
}

// A subset is named by six capitals before the font's name; these follow from the
// glyphs it holds, so that two different subsets in one document never share one.
std::string EmbeddedFont::subsetName() const {
    std::uint64_t hash = 1469598103934665603u;
    // Glyphs are hashed in ascending order, so the tag depends on the set used and not on the
    // order of use.
    for (std::size_t glyph = 0; glyph < used_.size(); ++glyph)
        if (used_[glyph]) hash = (hash ^ glyph) * 1099511628211u;
    std::string tag;
    for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag + "+" + font_.postScriptName();
}

std::string EmbeddedFont::toUnicode() const {
    std::vector<std::size_t> glyphs;
    // Glyphs whose character is 0 still go into the subset but get no entry here.
    for (std::size_t glyph = 0; glyph < used_.size(); ++glyph)
        if (used_[glyph] && characters_[glyph] != 0) glyphs.push_back(glyph);
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (std::size_t start = 0; start < glyphs.size(); start += kCodesPerBlock) {
        // 250 glyphs make blocks of 100, 100 and 50; each block has to state its own count first.
        const std::size_t end = std::min(glyphs.size(), start + kCodesPerBlock);
        cmap += std::to_string(end - start) + " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            cmap += '<';
            appendHex4(cmap, static_cast<std::uint32_t>(glyphs[i]));
            cmap += "> <";
            appendUtf16(cmap, characters_[glyphs[i]]);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

void EmbeddedFont::write(PdfFile& file, int number) const {
    const FontMetrics& metrics = font_.metrics();
    const auto thousandths = [&](int units) {
        return std::to_string(std::lround(units * 1000.0 / metrics.unitsPerEm));
    };
    const std::string name = "/" + subsetName();
    // Numbers are taken before anything is written, since the dictionaries name objects that
    // follow them.
    const int descendant = file.newObject(), descriptor = file.newObject(), outlines = file.newObject(),
              characters = file.newObject();

    file.write(number, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                           " /Encoding /Identity-H /DescendantFonts [" + std::to_string(descendant) +
                           " 0 R] /ToUnicode " + std::to_string(characters) + " 0 R >>");
    // No widths are listed, so /DW gives every glyph its advance. The identity map requires the
    // subset to keep the font's own glyph numbers.
    file.write(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                               " /FontDescriptor " + std::to_string(descriptor) + " 0 R /DW " +
                               std::to_string(advance_) + " /CIDToGIDMap /Identity >>");
    const bool italic = metrics.italicAngle != 0;
    std::string angle;
    appendNumber(angle, metrics.italicAngle);
    file.write(descriptor,
               "<< /Type /FontDescriptor /FontName " + name + " /Flags " +
                   std::to_string(kFixedPitch | kSymbolic | (italic ? kItalic : 0)) + " /FontBBox [" +
                   thousandths(metrics.box.xMin) + " " + thousandths(metrics.box.yMin) + " " +
                   thousandths(metrics.box.xMax) + " " + thousandths(metrics.box.yMax) + "] /ItalicAngle " + angle +
                   " /Ascent " + thousandths(metrics.ascent) + " /Descent " + thousandths(metrics.descent) +
                   " /CapHeight " + thousandths(font_.box(font_.glyphOf(U'H')).yMax) + " /StemV 80 /FontFile2 " +
                   std::to_string(outlines) + " 0 R >>");
    const std::string subset = font_.subset(used_);
    // /Length1 is the font's size before compression; writeStream adds the compressed /Length
    // itself.
    file.writeStream(outlines, "/Length1 " + std::to_string(subset.size()), subset);
    file.writeStream(characters, "", toUnicode());
}

}  // namespace zr::pdf
