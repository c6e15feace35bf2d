/*
 * Applies decoded mirror frames to a flat, row-major vector of cells, and reports to the caller
 * what kind of change each one made. A mode frame sizes the vector, and each later frame that
 * writes cells is checked against that size before a cell is touched. Refused frames all end in
 * damaged(), whose counter ScreenSession compares before and after a batch to decide on a resend.
 */
#include "dossession/DosScreen.h"

#include <algorithm>

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

DosScreen::Change DosScreen::apply(const MirrorFrame& frame) {
    // A frame type with its own lambda prefers it to the generic one, so ready, update, heartbeat
    // and written frames fall through to Nothing. A type newly added to the variant would also
    // land there without a compile error.
    return std::visit(Overloaded{
                          [this](const ModeFrame& f) { return mode(f); },
                          [this](const CursorFrame& f) { return cursor(f); },
                          [this](const FillFrame& f) { return fill(f); },
                          [this](const TextFrame& f) { return text(f); },
                          [this](const CellsFrame& f) { return cells(f); },
                          [this](const ScrollFrame& f) { return scroll(f); },
                          [](const auto&) { return Change::Nothing; },
                      },
                      frame);
}

DosScreen::Change DosScreen::damaged() {
    ++damage_;
    return Change::Damage;
}

// In an 80x25 mode there are 2000 cells: first 1999 with count 1 fits, with count 2 it does not.
bool DosScreen::inside(std::size_t first, std::size_t count) const {
    return known_ && text() && first + count <= cells_.size();
}

DosScreen::Change DosScreen::mode(const ModeFrame& frame) {
    known_ = true;
    mode_ = frame;
    cells_.assign(text() ? static_cast<std::size_t>(frame.columns) * frame.rows : 0, ScreenCell{});
    // Whether the cursor is off the screen depends on the new size, so the last cursor frame is
    // judged again: row 30 is hidden with 25 rows but shows with 50.
    cursor(cursorFrame_);
    return Change::Mode;
}

DosScreen::Change DosScreen::cursor(const CursorFrame& frame) {
    cursorFrame_ = frame;
    // Outside text modes rows() and columns() are 0, so the cursor counts as off wherever it is.
    const bool off = frame.row >= rows() || frame.column >= columns();
    cursor_ = {.row = frame.row,
               .column = frame.column,
               .firstLine = frame.firstLine,
               .lastLine = frame.lastLine,
               .hidden = (frame.firstLine & frames::kCursorHidden) != 0 ||
                         (frame.firstLine & 0x1F) > (frame.lastLine & 0x1F) || off};
    return Change::Cursor;
}

DosScreen::Change DosScreen::fill(const FillFrame& frame) {
    if (!inside(frame.first, frame.count)) return damaged();
    std::fill_n(cells_.begin() + frame.first, frame.count, frame.cell);
    return Change::Cells;
}

DosScreen::Change DosScreen::text(const TextFrame& frame) {
    if (!inside(frame.first, frame.characters.size())) return damaged();
    for (std::size_t i = 0; i < frame.characters.size(); ++i)
        cells_[frame.first + i] = {static_cast<std::uint8_t>(frame.characters[i]), frame.attribute};
    return Change::Cells;
}

DosScreen::Change DosScreen::cells(const CellsFrame& frame) {
    if (!inside(frame.first, frame.cells.size())) return damaged();
    std::copy(frame.cells.begin(), frame.cells.end(), cells_.begin() + frame.first);
    return Change::Cells;
}

DosScreen::Change DosScreen::scroll(const ScrollFrame& frame) {
    // Only the bottom row is checked here. That top lies above bottom, and that rows is at most
    // their distance, was settled by the decoder's scroll parser.
    if (!known_ || !text() || frame.bottom >= mode_.rows) return damaged();
    const auto width = static_cast<std::ptrdiff_t>(mode_.columns);
    const auto top = cells_.begin() + frame.top * width;
    const auto end = cells_.begin() + (frame.bottom + 1) * width;
    const std::ptrdiff_t moved = frame.rows * width;
    // With 80 columns, rows 0 to 24 and one row up, cells 80 to 1999 move to 0 and cells 1920 to
    // 1999 are filled. The ranges overlap, so moving down has to copy from the back.
    if (frame.down) {
        std::move_backward(top, end - moved, end);
        std::fill(top, top + moved, frame.cell);
    } else {
        std::move(top + moved, end, top);
        std::fill(end - moved, end, frame.cell);
    }
    return Change::Cells;
}

}  // namespace zr
