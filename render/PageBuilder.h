#pragma once
// The page being printed: characters collected into runs (side by side, same line,
// pitch and print) until the page is ejected, then placed on the sheet
// (render/FormPlacement.h) and handed to the surface as one page. Positions come in
// the form's own coordinates, the cell's left edge and its baseline. A blank that is
// not underlined only carries a run on to the next character. A character printed
// again where the same one stands is merged into it (render/PrintedCells.h), and a
// page takes at most kMostCells cells, the rest left out with a warning, so that no
// job makes one page grow without end. At most `pageLimit` pages are made; past
// that nothing more is drawn and the render stops.
#include <cstddef>
#include <string>
#include <vector>

#include "render/PageSurface.h"
#include "render/FormPlacement.h"
#include "render/Ignored.h"
#include "render/PrintedCells.h"

namespace zr {

class PageBuilder {
public:
    // Far more than any page of print holds: 137 condensed columns on 1,900 lines.
    static constexpr std::size_t kMostCells = std::size_t{1} << 18;

    PageBuilder(PageSurface& surface, const PageSize& paper, FormFit fit, int pageLimit, Ignored& ignored);

    // One character in the cell whose left edge is at x (from the form's left edge)
    // and whose baseline is at `baseline` (from the form's top).
    void put(double x, double baseline, double cellWidth, const TextAttributes& attributes, char32_t character);
    // The page goes out (a form feed: also when nothing is on it), placed by the
    // form's length.
    void eject(double formLength);
    // At the end of the job: a page with print on it goes out; a job that put nothing
    // on paper still makes one empty page, so that every render is a document.
    void endJob(double formLength);

    // Whether anything is on the page being printed.
    bool marked() const { return !runs_.empty(); }
    int pages() const { return pages_; }
    bool stopped() const { return stopped_; }
    const PageSize& paper() const { return paper_; }

private:
    struct Run {
        double x = 0;
        double baseline = 0;
        double cellWidth = 0;
        TextAttributes attributes{};
        std::size_t first = 0;  // in characters_
        std::size_t count = 0;
    };

    bool atLimit();
    bool continuesLastRun(double x, double baseline, double cellWidth, const TextAttributes& attributes) const;
    // Whether a character there may stand where one stands already: anywhere but
    // further along the lowest line or below it.
    bool mayOverprint(double x, double baseline) const;
    // Keeps every cell on the page from now on, for the merging of overprints.
    void keepCells();
    // Takes the cell in; false when it is merged into one there or left out.
    bool admit(const PrintedCell& cell);
    void append(const PrintedCell& cell, bool continues);

    PageSurface& surface_;
    PageSize paper_;
    FormFit fit_;
    int pageLimit_;
    Ignored& ignored_;
    std::vector<Run> runs_;
    std::u32string characters_;
    PrintedCells cells_;
    bool keepingCells_ = false;
    double lineBaseline_ = 0;  // the lowest line printed on, and where its print ends
    double lineEnd_ = 0;
    double highest_ = 0;  // the top of the highest cell and the bottom of the lowest
    double lowest_ = 0;
    int pages_ = 0;
    bool stopped_ = false;
};

}  // namespace zr
