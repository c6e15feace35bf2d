#pragma once
// The page being printed: characters collected into runs (side by side, same line,
// pitch and attributes) until the page is ejected, then handed to the surface as
// one page. A page is as wide as the paper and as long as the paper or the form,
// whichever is longer (and never shorter than its print). At most `pageLimit` pages are made; past that nothing more
// is drawn and the render stops.
#include <vector>

#include "render/PageSurface.h"
#include "render/Ignored.h"

namespace zr {

class PageBuilder {
public:
    PageBuilder(PageSurface& surface, const PageSize& paper, int pageLimit, Ignored& ignored);

    // One character in the cell whose left edge is at x (from the sheet's left edge).
    void put(double x, double baseline, double cellWidth, const TextAttributes& attributes, char32_t character);
    // The page goes out (a form feed: also when nothing is on it).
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
    bool atLimit();

    PageSurface& surface_;
    PageSize paper_;
    int pageLimit_;
    Ignored& ignored_;
    std::vector<TextRun> runs_;
    double lowest_ = 0;  // the lowest baseline on the page
    int pages_ = 0;
    bool stopped_ = false;
};

}  // namespace zr
