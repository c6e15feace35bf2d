#include "render/RenderJob.h"

#include "render/EscpPrinter.h"
#include "render/Ignored.h"
#include "render/PageBuilder.h"
#include "render/PclPrinter.h"

namespace zr {

RenderReport renderJob(std::string_view job, const RenderSettings& settings, PageSurface& surface) {
    RenderReport report;
    report.language = languageOf(job, settings.language);
    Ignored ignored;
    PageBuilder pages(surface, settings.paper, settings.fit, settings.pageLimit, ignored);
    const double formLength =
        report.language == PrinterLanguage::Pcl ? printPcl(job, pages, ignored) : printEscp(job, pages, ignored);
    pages.endJob(formLength);
    report.pages = pages.pages();
    report.warnings = ignored.lines();
    return report;
}

}  // namespace zr
