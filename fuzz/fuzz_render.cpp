// Arbitrary bytes rendered as a print job, in ESC/P, in PCL and in the language
// the bytes choose, with the form fitted inside the sheet's margins and at its
// actual size: no crash and no hang, at most one page per byte (and the one empty
// page of a job that prints nothing), every run drawn on a begun page with finite
// positions and sizes, every cell within the printed line (nothing past the right
// margin) and, fitted, inside the sheet's margins of a quarter inch.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "render/FormPlacement.h"
#include "render/PageGeometry.h"
#include "render/Paper.h"
#include "render/RenderJob.h"
#include "tests/doubles/RecordingPageSurface.h"

namespace {

constexpr double kSlack = zr::geometry::kSlack;

void check(bool holds) {
    if (!holds) std::abort();
}

void checkRun(const zr::test::RecordingPageSurface::Run& run, const zr::PageSize& page, zr::FormFit fit) {
    check(!run.text.empty());
    check(std::isfinite(run.x) && std::isfinite(run.baseline) && std::isfinite(run.cellWidth) &&
          std::isfinite(run.cellHeight));
    check(run.cellWidth > 0 && run.cellHeight > 0);
    // The form's scale shows in the cell's height; its line is centred when fitted
    // and starts at the sheet's left edge at its actual size.
    const double scale = run.cellHeight / zr::geometry::kCellHeight;
    const double lineLeft = fit == zr::FormFit::Fitted ? (page.width - scale * zr::geometry::kLineWidth) / 2 : 0;
    const double right = run.x + run.cellWidth * static_cast<double>(run.text.size());
    check(run.x >= lineLeft - kSlack && right <= lineLeft + scale * zr::geometry::kLineWidth + kSlack);
    const double top = run.baseline - zr::kBaselineInCell * run.cellHeight;
    const double margin = fit == zr::FormFit::Fitted ? zr::kSheetMargin : 0;
    check(run.x >= margin - kSlack && right <= page.width - margin + kSlack);
    check(top >= margin - kSlack && top + run.cellHeight <= page.height - margin + kSlack);
}

void renderAndCheck(std::string_view job, zr::LanguageChoice language, zr::Paper paper, zr::FormFit fit) {
    zr::test::RecordingPageSurface surface;
    const zr::RenderSettings settings{.paper = zr::pageSizeOf(paper), .language = language, .fit = fit};
    const zr::RenderReport report = zr::renderJob(job, settings, surface);
    check(report.pages >= 1);
    check(static_cast<std::size_t>(report.pages) <= job.size() + 1);
    check(surface.pages.size() == static_cast<std::size_t>(report.pages));
    check(!surface.drawnOutsideAPage && !surface.open);
    for (const auto& page : surface.pages) {
        check(page.size.width == settings.paper.width);
        check(fit == zr::FormFit::Fitted ? page.size.height == settings.paper.height
                                         : page.size.height >= settings.paper.height);
        for (const auto& run : page.runs) checkRun(run, page.size, fit);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view job(reinterpret_cast<const char*>(data), size);
    renderAndCheck(job, zr::LanguageChoice::ByContent, zr::Paper::A4, zr::FormFit::Fitted);
    renderAndCheck(job, zr::LanguageChoice::EscP, zr::Paper::Letter, zr::FormFit::Fitted);
    renderAndCheck(job, zr::LanguageChoice::EscP, zr::Paper::A4, zr::FormFit::ActualSize);
    renderAndCheck(job, zr::LanguageChoice::Pcl, zr::Paper::Letter, zr::FormFit::ActualSize);
    return 0;
}
