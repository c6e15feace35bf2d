#include "render/PageBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/PageGeometry.h"

namespace zr {

PageBuilder::PageBuilder(PageSurface& surface, const PageSize& paper, int pageLimit, Ignored& ignored)
    : surface_(surface), paper_(paper), pageLimit_(pageLimit), ignored_(ignored) {}

bool PageBuilder::atLimit() {
    if (pages_ < pageLimit_) return false;
    if (!stopped_) ignored_.note(IgnoredKind::PageLimit, "the first " + std::to_string(pageLimit_) + " are made");
    stopped_ = true;
    return true;
}

void PageBuilder::put(double x, double baseline, double cellWidth, const TextAttributes& attributes,
                      char32_t character) {
    if (stopped_ || atLimit()) return;
    lowest_ = std::max(lowest_, baseline);
    if (!runs_.empty()) {
        TextRun& last = runs_.back();
        const double end = last.x + static_cast<double>(last.text.size()) * last.cellWidth;
        if (last.baseline == baseline && last.cellWidth == cellWidth && last.attributes == attributes &&
            std::fabs(end - x) < geometry::kSlack) {
            last.text += character;
            return;
        }
    }
    runs_.push_back({.x = x,
                     .baseline = baseline,
                     .cellWidth = cellWidth,
                     .height = geometry::kCharacterHeight,
                     .attributes = attributes,
                     .text = std::u32string(1, character)});
}

void PageBuilder::eject(double formLength) {
    if (stopped_ || atLimit()) return;
    // A page long enough for its form and for every line drawn on it (a form made
    // shorter after its lower lines were printed).
    surface_.beginPage({paper_.width, std::max({paper_.height, formLength, lowest_ + geometry::kCharacterHeight / 4})});
    for (const TextRun& run : runs_) surface_.drawText(run);
    surface_.endPage();
    runs_.clear();
    lowest_ = 0;
    ++pages_;
}

void PageBuilder::endJob(double formLength) {
    if (stopped_) return;
    if (!runs_.empty() || pages_ == 0) eject(formLength);
}

}  // namespace zr
