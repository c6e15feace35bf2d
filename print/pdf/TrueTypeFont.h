#pragma once
// A TrueType font read from the bytes of its file: the glyph of each character
// (its cmap, format 4 or 12), each glyph's box and advance, the font's metrics and
// PostScript name, and the file cut down to the glyphs a document uses, each glyph
// keeping its number: the form a PDF embeds, with the tables a PDF reader draws
// it with (head, hhea, maxp, hmtx, loca, glyf, and cvt, fpgm, prep where the font
// has them) and its character map. Pure: bytes in, values out; bytes that are no
// such font give nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr::pdf {

using GlyphId = std::uint16_t;

// In font units, y upwards from the baseline; all 0 for a glyph without outline.
struct GlyphBox {
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
};

struct FontMetrics {
    int unitsPerEm = 0;
    int ascent = 0;   // above the baseline
    int descent = 0;  // below it, negative
    GlyphBox box{};   // the box of every glyph
    double italicAngle = 0;  // degrees from the vertical, negative leaning right
};

class TrueTypeFont {
public:
    // The font, or nothing and why not.
    static std::optional<TrueTypeFont> read(std::string bytes, std::string& error);

    // The glyph of a character; 0 (the font's missing glyph) where it has none.
    GlyphId glyphOf(char32_t character) const;
    GlyphBox box(GlyphId glyph) const;
    int advance(GlyphId glyph) const;
    std::size_t glyphCount() const { return glyphCount_; }
    const FontMetrics& metrics() const { return metrics_; }
    const std::string& postScriptName() const { return name_; }

    // The font file with the outlines of the glyphs marked in `used` (by number),
    // of the glyphs they are made of, and of the missing glyph; every other glyph
    // is left empty.
    std::string subset(const std::vector<bool>& used) const;

private:
    struct Table {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool present() const { return length > 0; }
    };

    TrueTypeFont() = default;
    // The steps of reading: each gives why the bytes are no font it can use, or
    // nothing.
    std::string readDirectory();
    std::string readMetrics();
    std::string findCharacterMap();
    void readName();
    std::string_view table(const Table& table) const;
    // Where a glyph's outline lies in glyf, or an empty range.
    std::pair<std::uint32_t, std::uint32_t> outline(GlyphId glyph) const;
    GlyphId glyphByFormat4(char32_t character) const;
    GlyphId glyphByFormat12(char32_t character) const;
    std::vector<bool> withComponents(const std::vector<bool>& used) const;

    std::string bytes_;
    Table head_, hhea_, maxp_, hmtx_, loca_, glyf_, cvt_, fpgm_, prep_, cmap_, post_, names_;
    std::uint32_t characterMap_ = 0;  // the offset of the cmap subtable used
    std::uint16_t characterMapFormat_ = 0;
    std::size_t glyphCount_ = 0;
    std::size_t longMetrics_ = 0;
    bool longOffsets_ = false;
    FontMetrics metrics_{};
    std::string name_;
};

}  // namespace zr::pdf
