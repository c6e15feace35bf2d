#pragma once
// Pages drawn into a PDF document in the print font (print/pdf/MonospaceFont.h),
// embedded as the subset of its glyphs that the document uses: each character
// fills its cell's width, narrowed or widened to the pitch, as a dot-matrix
// printer's condensed and double-width print does, and stands in the cell's height
// as print/pdf/CellGlyphs.h places it. The document is written to an open file as
// it is made, page by page; what pages share (the fonts, the compressor, the
// buffers) is made once.
#include <memory>
#include <optional>
#include <string>

#include "print/pdf/MonospaceFont.h"
#include "render/PageSurface.h"

namespace zr {

class PdfSurface : public PageSurface {
public:
    // A document written to the open file `fd` (not closed here), titled `title`;
    // nothing and why not when a face of the font cannot be read.
    static std::unique_ptr<PdfSurface> open(int fd, const FontFiles& font, const std::string& title,
                                            std::string& error);
    ~PdfSurface() override;

    void beginPage(const PageSize& size) override;
    void drawText(const TextRun& run) override;
    void endPage() override;
    std::optional<std::string> finish() override;

    struct State;

private:
    explicit PdfSurface(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace zr
