#pragma once
// Pages drawn into a PDF document with cairo, in the print font
// (print/pdf/MonospaceFont.h): each character fills its cell, narrowed or
// widened to the pitch, as a dot-matrix printer's condensed and double-width print
// does. The document is written to an open file as it is made.
#include <memory>
#include <optional>
#include <string>

#include "render/PageSurface.h"
#include "print/pdf/MonospaceFont.h"

namespace zr {

class PdfSurface : public PageSurface {
public:
    // A document written to the open file `fd` (not closed here), titled `title`;
    // nothing and why not when cairo cannot set it up.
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
