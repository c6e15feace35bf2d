#pragma once
// Where printed pages go: a document of pages, each of a size, on which runs of
// characters are drawn in a monospaced font at given positions. The page renderer
// decides every position and size; the surface only draws them.
#include <optional>
#include <string>
#include <string_view>

namespace zr {

// Lengths on a page are in points (1/72 inch); y grows downwards from the top edge.
inline constexpr double kPointsPerInch = 72.0;

// A character's cell is the printer's character matrix: nine dots tall, capitals
// standing on the seventh, descenders reaching the ninth. The baseline lies this
// part of the cell's height below its top.
inline constexpr double kBaselineInCell = 7.0 / 9;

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
// each cell `cellWidth` wide and `cellHeight` tall, its baseline at `baseline`. A
// character fills its cell's width (the font is stretched or narrowed to the
// pitch), and its ink stays within the cell's height: letters and figures from
// the top of a capital to the bottom of a descender, box-drawing and block
// characters the whole height, so that they join the cells above and below. An
// underline runs under every cell of the run, blanks included. The text is valid
// for the call that draws it.
struct TextRun {
    double x = 0;
    double baseline = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    TextAttributes attributes{};
    std::u32string_view text{};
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
