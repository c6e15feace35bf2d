/*
 * Fits each glyph of a font into a cell. The constructor measures the basic letters and the full
 * block once, and derives one em for text and another, with a rise, for cell-filling characters. A
 * lookup then chooses between the two, shrinks glyphs taller or deeper than the letters, and keeps
 * the result. The font is held by reference and has to outlive the object.
 */
#include "print/pdf/CellGlyphs.h"

#include <algorithm>

#include "render/PageSurface.h"

namespace zr::pdf {

namespace {

constexpr char32_t kNear = 0x2600;
constexpr char32_t kFullBlock = 0x2588;
constexpr double kAbove = kBaselineInCell;  // the cell above its baseline and below it
constexpr double kBelow = 1 - kBaselineInCell;

bool fillsTheCell(char32_t character) {
    return (character >= 0x2500 && character <= 0x259f) || character == 0x2320 || character == 0x2321;
}

}  // namespace

CellGlyphs::CellGlyphs(const TrueTypeFont& font)
    : font_(font), near_(kNear), nearPlaced_(kNear, false) {
    const FontMetrics& metrics = font.metrics();
    const double units = metrics.unitsPerEm;
    // Starting at 1 keeps the divisions below from a zero height.
    letterTop_ = 1;
    letterBottom_ = std::min(metrics.descent, 0);
    for (const char32_t first : {U'A', U'a'})
        for (char32_t letter = first; letter < first + 26; ++letter) {
            const GlyphBox box = font.box(font.glyphOf(letter));
            letterTop_ = std::max(letterTop_, box.yMax);
            letterBottom_ = std::min(letterBottom_, box.yMin);
        }
    // Seven and a half dots for the letters, and within them no more than the seven
    // above the baseline and the two below.
    letterEm_ = std::min({kLetterHeight * units / (letterTop_ - letterBottom_), kAbove * units / letterTop_,
                          letterBottom_ < 0 ? kBelow * units / -letterBottom_ : kAbove * units / letterTop_});
    GlyphBox block = font.box(font.glyphOf(kFullBlock));
    if (block.yMax <= block.yMin) block = {0, metrics.descent, 0, metrics.ascent};
    const double blockHeight = std::max(block.yMax - block.yMin, 1);
    blockEm_ = units / blockHeight;
    // Puts the block's bottom on the cell's bottom: with yMin -500, yMax 2000 and 2000 units per
    // em, the em is 0.8 of a cell and the rise 0.2 less the part below the baseline.
    blockRise_ = -kBelow - block.yMin / blockHeight;
}

CellGlyph CellGlyphs::place(char32_t character) const {
    const GlyphId glyph = font_.glyphOf(character);
    if (fillsTheCell(character)) return {glyph, blockEm_, blockRise_};
    const GlyphBox box = font_.box(glyph);
    double em = letterEm_;
    // With letters 1500 units high, a glyph 1800 high gets five sixths of their em.
    if (box.yMax > letterTop_) em = std::min(em, letterEm_ * letterTop_ / box.yMax);
    if (box.yMin < letterBottom_) em = std::min(em, letterEm_ * letterBottom_ / box.yMin);
    return {glyph, em, 0};
}

// near_ is never resized, and inserting into the map moves no element, so returned references stay
// good.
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
