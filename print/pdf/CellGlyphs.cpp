#include "print/pdf/CellGlyphs.h"

#include <algorithm>

#include "platform/PageSurface.h"

namespace zr::pdf {

namespace {

constexpr char32_t kNear = 0x2600;
constexpr char32_t kFullBlock = 0x2588;
constexpr double kAbove = kBaselineInCell;  // the cell above its baseline and below it
constexpr double kBelow = 1 - kBaselineInCell;

bool fillsTheCell(char32_t character) { return character >= 0x2500 && character <= 0x259f; }

}  // namespace

CellGlyphs::CellGlyphs(const TrueTypeFont& font)
    : font_(font), near_(kNear), nearPlaced_(kNear, false) {
    const FontMetrics& metrics = font.metrics();
    const double units = metrics.unitsPerEm;
    const int capital = font.box(font.glyphOf(U'H')).yMax;
    const double letters = (capital > 0 ? capital : metrics.ascent) - metrics.descent;
    letterEm_ = kLetterHeight * units / std::max(letters, 1.0);
    GlyphBox block = font.box(font.glyphOf(kFullBlock));
    if (block.yMax <= block.yMin) block = {0, metrics.descent, 0, metrics.ascent};
    const double blockHeight = std::max(block.yMax - block.yMin, 1);
    blockEm_ = units / blockHeight;
    blockRise_ = -kBelow - block.yMin / blockHeight;
}

CellGlyph CellGlyphs::place(char32_t character) const {
    const GlyphId glyph = font_.glyphOf(character);
    if (fillsTheCell(character)) return {glyph, blockEm_, blockRise_};
    const GlyphBox box = font_.box(glyph);
    const double units = font_.metrics().unitsPerEm;
    double em = letterEm_;
    if (box.yMax * em / units > kAbove) em = kAbove * units / box.yMax;
    if (-box.yMin * em / units > kBelow) em = kBelow * units / -box.yMin;
    return {glyph, em, 0};
}

const CellGlyph& CellGlyphs::of(char32_t character) {
    if (character < kNear) {
        if (!nearPlaced_[character]) {
            near_[character] = place(character);
            nearPlaced_[character] = true;
        }
        return near_[character];
    }
    const auto found = far_.find(character);
    if (found != far_.end()) return found->second;
    return far_.emplace(character, place(character)).first->second;
}

}  // namespace zr::pdf
