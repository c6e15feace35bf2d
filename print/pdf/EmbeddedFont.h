#pragma once
// A face of the print font as a PDF document embeds it: a Type 0 font whose codes
// are glyph numbers, two bytes each (Identity-H), over the TrueType outlines cut
// down to the glyphs the document used (print/pdf/TrueTypeFont.h). Every glyph
// advances by the font's own advance, the same for all in a monospaced font, so
// that a run of glyphs stands one to a cell; the characters of the glyphs go with
// it for searching and copying the text (ToUnicode).
#include <string>
#include <vector>

#include "print/pdf/PdfFile.h"
#include "print/pdf/TrueTypeFont.h"

namespace zr::pdf {

class EmbeddedFont {
public:
    explicit EmbeddedFont(const TrueTypeFont& font);

    // The glyph is kept, standing for the character.
    void use(GlyphId glyph, char32_t character);
    bool used() const { return anyUsed_; }
    // The advance of every glyph, in thousandths of the em.
    int advance() const { return advance_; }
    // The font's objects: the Type 0 font as `number`, the others new.
    void write(PdfFile& file, int number) const;

private:
    std::string subsetName() const;
    std::string toUnicode() const;

    const TrueTypeFont& font_;
    std::vector<bool> used_;
    std::vector<char32_t> characters_;  // by glyph, 0 for none
    bool anyUsed_ = false;
    int advance_ = 0;
};

}  // namespace zr::pdf
