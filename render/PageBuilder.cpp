#include "render/PageBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/PageGeometry.h"

namespace zr {

namespace {

bool isBlank(char32_t character, const TextAttributes& attributes) {
    return (character == U' ' || character == U'\u00A0') && !attributes.underline;
}

}  // namespace

PageBuilder::PageBuilder(PageSurface& surface, const PageSize& paper, FormFit fit, int pageLimit, Ignored& ignored)
    : surface_(surface), paper_(paper), fit_(fit), pageLimit_(pageLimit), ignored_(ignored) {}

bool PageBuilder::atLimit() {
    if (pages_ < pageLimit_) return false;
    if (!stopped_) ignored_.note(IgnoredKind::PageLimit, "the first " + std::to_string(pageLimit_) + " are made");
    stopped_ = true;
    return true;
}

bool PageBuilder::continuesLastRun(double x, double baseline, double cellWidth,
                                   const TextAttributes& attributes) const {
    if (runs_.empty()) return false;
    const Run& last = runs_.back();
    return last.baseline == baseline && last.cellWidth == cellWidth && last.attributes == attributes &&
           std::fabs(last.x + static_cast<double>(last.count) * cellWidth - x) < geometry::kSlack;
}

bool PageBuilder::mayOverprint(double x, double baseline) const {
    if (runs_.empty() || baseline > lineBaseline_) return false;
    return baseline < lineBaseline_ || x < lineEnd_ - geometry::kSlack;
}

void PageBuilder::keepCells() {
    keepingCells_ = true;
    for (const Run& run : runs_)
        for (std::size_t i = 0; i < run.count; ++i) {
            const char32_t character = characters_[run.first + i];
            if (isBlank(character, run.attributes)) continue;
            cells_.insert({.x = run.x + static_cast<double>(i) * run.cellWidth,
                           .baseline = run.baseline,
                           .width = run.cellWidth,
                           .attributes = run.attributes,
                           .character = character});
        }
}

bool PageBuilder::admit(const PrintedCell& cell) {
    if (characters_.size() >= kMostCells) {
        if (keepingCells_ && !cells_.insert(cell)) return false;
        const std::size_t before = ignored_.count(IgnoredKind::PageFull);
        ignored_.note(IgnoredKind::PageFull, before == 0 ? std::to_string(kMostCells) + " on a page" : std::string());
        return false;
    }
    return !keepingCells_ || cells_.insert(cell);
}

void PageBuilder::append(const PrintedCell& cell, bool continues) {
    if (!continues)
        runs_.push_back({.x = cell.x,
                         .baseline = cell.baseline,
                         .cellWidth = cell.width,
                         .attributes = cell.attributes,
                         .first = characters_.size(),
                         .count = 0});
    characters_ += cell.character;
    ++runs_.back().count;
    lineBaseline_ = cell.baseline;
    lineEnd_ = cell.x + cell.width;
}

void PageBuilder::put(double x, double baseline, double cellWidth, const TextAttributes& attributes,
                      char32_t character) {
    if (stopped_ || atLimit()) return;
    const PrintedCell cell{.x = x, .baseline = baseline, .width = cellWidth, .attributes = attributes,
                           .character = character};
    const bool continues = continuesLastRun(x, baseline, cellWidth, attributes);
    if (isBlank(character, attributes)) {
        if (continues && characters_.size() < kMostCells) append(cell, true);
        return;
    }
    if (!keepingCells_ && mayOverprint(x, baseline)) keepCells();
    if (!admit(cell)) return;
    append(cell, continues);
    highest_ = std::min(highest_, baseline - geometry::kBaselineDrop);
    lowest_ = std::max(lowest_, baseline - geometry::kBaselineDrop + geometry::kCellHeight);
}

void PageBuilder::eject(double formLength) {
    if (stopped_ || atLimit()) return;
    // The form, and the print where it stands outside the form (a form made shorter
    // after its lower lines were printed, a PCL cursor moved above the page).
    const FormPlacement placement =
        placeForm(paper_, {.width = geometry::kLineWidth, .top = highest_, .bottom = std::max(formLength, lowest_)}, fit_);
    const double scale = placement.scale;
    surface_.beginPage(placement.sheet);
    const std::u32string_view characters(characters_);
    for (const Run& run : runs_)
        surface_.drawText({.x = placement.left + scale * run.x,
                           .baseline = placement.top + scale * run.baseline,
                           .cellWidth = scale * run.cellWidth,
                           .cellHeight = scale * geometry::kCellHeight,
                           .attributes = run.attributes,
                           .text = characters.substr(run.first, run.count)});
    surface_.endPage();
    runs_.clear();
    characters_.clear();
    if (keepingCells_) cells_.clear();
    keepingCells_ = false;
    lineBaseline_ = lineEnd_ = highest_ = lowest_ = 0;
    ++pages_;
}

void PageBuilder::endJob(double formLength) {
    if (stopped_) return;
    if (!runs_.empty() || pages_ == 0) eject(formLength);
}

}  // namespace zr
