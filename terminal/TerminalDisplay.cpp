/*
 * Applies the program's screen calls to the grid, cutting them off at the current 40 or 80
 * columns, and keeps the cursor and a pending beep until they are asked for.
 */
#include "terminal/TerminalDisplay.h"

#include <algorithm>
#include <utility>

namespace zr {

namespace {

TerminalGrid::Cell cellOf(std::uint8_t code, std::uint8_t attr) { return TerminalGrid::Cell{code, attr}; }

}  // namespace

void TerminalDisplay::writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) {
    // The grid stays wider than a 40-column screen, so its own bounds check would let column 40
    // through.
    if (col >= columns_) return;
    grid_.set(row, col, cellOf(code, attr));
}

void TerminalDisplay::clearRect(int top, int left, int bottom, int right, std::uint8_t attr) {
    grid_.fill(top, left, bottom, std::min(right, columns_ - 1), cellOf(0, attr));
}

void TerminalDisplay::scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) {
    // In 40-column mode the right edge is at most 39, so an 80-column grid does not count this as
    // a scroll of whole rows.
    grid_.scrollUp(top, left, bottom, std::min(right, columns_ - 1), cellOf(0, attr));
}

void TerminalDisplay::placeCursor(int row, int col) {
    cursor_.row = std::clamp(row, 0, TerminalGrid::kRows - 1);
    cursor_.col = std::clamp(col, 0, columns_ - 1);
}

void TerminalDisplay::setCursorShape(bool visible, int startLine, int stopLine) {
    cursor_.visible = visible;
    cursor_.look = cursorLook(startLine, stopLine);
}

void TerminalDisplay::setTextMode(int columns) {
    columns_ = columns == 40 ? 40 : TerminalGrid::kColumns;
    // The 40-column mode shows in the left half; the right half stays blank.
    grid_.fill(0, 0, TerminalGrid::kRows - 1, TerminalGrid::kColumns - 1, cellOf(0, 7));
    cursor_.row = 0;
    cursor_.col = 0;
}

// Pitch and length are dropped, and several tones before the next takeBell make one beep.
void TerminalDisplay::tone(int, int) { bellPending_ = true; }

bool TerminalDisplay::takeBell() { return std::exchange(bellPending_, false); }

}  // namespace zr
