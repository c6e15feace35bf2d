// Arbitrary bytes rendered as a print job, in ESC/P, in PCL and in the language
// the bytes choose: no crash and no hang, at most one page per byte (and the one
// empty page of a job that prints nothing), every run drawn on a begun page, within
// the sheet's width and the page's length, with finite positions and widths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "render/PageGeometry.h"
#include "render/Paper.h"
#include "render/RenderJob.h"
#include "tests/doubles/RecordingPageSurface.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

void renderAndCheck(std::string_view job, zr::LanguageChoice language, zr::Paper paper) {
    zr::test::RecordingPageSurface surface;
    const zr::RenderSettings settings{.paper = zr::pageSizeOf(paper), .language = language};
    const zr::RenderReport report = zr::renderJob(job, settings, surface);
    check(report.pages >= 1);
    check(static_cast<std::size_t>(report.pages) <= job.size() + 1);
    check(surface.pages.size() == static_cast<std::size_t>(report.pages));
    check(!surface.drawnOutsideAPage && !surface.open);
    const double left = zr::geometry::leftEdge(settings.paper);
    for (const auto& page : surface.pages) {
        check(page.size.width == settings.paper.width && page.size.height >= settings.paper.height);
        for (const zr::TextRun& run : page.runs) {
            check(!run.text.empty());
            check(std::isfinite(run.x) && std::isfinite(run.baseline) && std::isfinite(run.cellWidth));
            check(run.cellWidth > 0);
            check(run.x >= left - zr::geometry::kSlack);
            check(run.x + run.cellWidth * static_cast<double>(run.text.size()) <=
                  left + zr::geometry::kLineWidth + zr::geometry::kSlack);
            check(run.baseline >= 0 && run.baseline <= page.size.height + zr::geometry::kSlack);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view job(reinterpret_cast<const char*>(data), size);
    renderAndCheck(job, zr::LanguageChoice::ByContent, zr::Paper::A4);
    renderAndCheck(job, zr::LanguageChoice::EscP, zr::Paper::Letter);
    renderAndCheck(job, zr::LanguageChoice::Pcl, zr::Paper::A4);
    return 0;
}
