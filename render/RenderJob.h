#pragma once
// One print job, as the bytes a program sent its printer, laid out on pages: the
// printer language chosen (printer/Language.h), the job interpreted by that
// language's printer, every page handed to the surface, and what was passed over
// reported, one line per kind.
#include <string>
#include <string_view>
#include <vector>

#include "printer/Language.h"
#include "render/FormPlacement.h"
#include "render/PageSurface.h"

namespace zr {

struct RenderSettings {
    PageSize paper{};
    LanguageChoice language = LanguageChoice::ByContent;
    FormFit fit = FormFit::Fitted;
    // Pages beyond this many are not made (the render stops with a warning).
    int pageLimit = 10000;
};

struct RenderReport {
    PrinterLanguage language = PrinterLanguage::EscP;
    int pages = 0;
    std::vector<std::string> warnings{};
};

// Draws the pages on the surface; the caller finishes the surface.
RenderReport renderJob(std::string_view job, const RenderSettings& settings, PageSurface& surface);

}  // namespace zr
