#pragma once
// Where printed pages go: a document of pages, each of a size, on which runs of
// characters are drawn in a monospaced font at given positions. The page renderer
// decides every position and width; the surface only draws them.
#include <optional>
#include <string>

namespace zr {

// Lengths on a page are in points (1/72 inch); y grows downwards from the top edge.
inline constexpr double kPointsPerInch = 72.0;

struct PageSize {
    double width = 0;
    double height = 0;
};

struct TextAttributes {
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

// Characters drawn one per cell, side by side: the first cell's left edge at x,
// each cell `cellWidth` wide, all standing on the baseline. A character fills its
// cell's width (the font is stretched or narrowed to the pitch) and is
// `height` points tall (the font's em).
struct TextRun {
    double x = 0;
    double baseline = 0;
    double cellWidth = 0;
    double height = 0;
    TextAttributes attributes{};
    std::u32string text{};
};

class PageSurface {
public:
    virtual ~PageSurface() = default;
    virtual void beginPage(const PageSize& size) = 0;
    virtual void drawText(const TextRun& run) = 0;
    virtual void endPage() = 0;
    // Completes the document after the last page: nothing when it is complete,
    // otherwise why it is not, in one line.
    virtual std::optional<std::string> finish() = 0;
};

}  // namespace zr
