#pragma once
// How each character of the print font stands in its cell (the printer's
// character matrix of render/PageSurface.h: nine dots tall, the baseline on the
// seventh): its glyph, the size of its em and the rise of its baseline above the
// cell's, both in parts of the cell's height. Letters take seven and a half of the
// nine dots, from the top of the tallest letter of the alphabet to the font's
// descent, so that rows at 8 lines per inch stay a pixel row apart even at 100 dpi,
// where a viewer spreads each edge by up to a pixel. Any other glyph that would
// reach out of that height (a capital with an accent, as on the printer's matrix)
// is made lower until it fits. Box-drawing and block characters, and the two
// halves of the integral sign, fill the whole cell as the full block does, so that
// they join the cells above and below. Pure: the font's metrics in, places out,
// each worked out once.
#include <unordered_map>
#include <vector>

#include "print/pdf/TrueTypeFont.h"

namespace zr::pdf {

struct CellGlyph {
    GlyphId glyph = 0;
    double em = 0;
    double rise = 0;
};

class CellGlyphs {
public:
    // The part of the cell's height that letters take, top to descent.
    static constexpr double kLetterHeight = 7.5 / 9;

    explicit CellGlyphs(const TrueTypeFont& font);

    const CellGlyph& of(char32_t character);

private:
    CellGlyph place(char32_t character) const;

    const TrueTypeFont& font_;
    double letterEm_ = 0;
    int letterTop_ = 0;  // in font units, the height letters take
    int letterBottom_ = 0;
    double blockEm_ = 0;
    double blockRise_ = 0;
    // Code page 437's characters all lie below U+2600: those by their number.
    std::vector<CellGlyph> near_;
    std::vector<bool> nearPlaced_;
    std::unordered_map<char32_t, CellGlyph> far_;
};

}  // namespace zr::pdf
