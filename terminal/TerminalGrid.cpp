/*
 * Stores the cells, a mark for each changed one and a short list of whole-row scrolls. Apart from
 * resize, changes to cells go through set, so marks follow real differences. The scroll list only
 * adds to the marks.
 */
#include "terminal/TerminalGrid.h"

#include <algorithm>

namespace zr {

void TerminalGrid::resize(int rows, int columns) {
    rows_ = std::clamp(rows, 1, kMostRows);
    columns_ = std::clamp(columns, 1, kMostColumns);
    cells_.fill(Cell{' ', 7});
    dirty_.set();
    scrollCount_ = 0;
    scrollsLost_ = false;
}

void TerminalGrid::set(int row, int col, Cell cell) {
    if (!inside(row, col)) return;
    Cell& target = cells_[index(row, col)];
    if (target == cell) return;
    target = cell;
    dirty_.set(index(row, col));
}

void TerminalGrid::fill(int top, int left, int bottom, int right, Cell cell) {
    for (int row = std::max(top, 0); row <= std::min(bottom, rows_ - 1); ++row)
        for (int col = std::max(left, 0); col <= std::min(right, columns_ - 1); ++col) set(row, col, cell);
}

void TerminalGrid::scrollUp(int top, int left, int bottom, int right, Cell blank) {
    top = std::max(top, 0);
    bottom = std::min(bottom, rows_ - 1);
    left = std::max(left, 0);
    right = std::min(right, columns_ - 1);
    if (top >= bottom) {
        fill(top, left, bottom, right, blank);
        return;
    }
    const bool wholeRows = left == 0 && right == columns_ - 1;
    // Once one scroll cannot be noted the list stays empty until clearDirty or resize, since a
    // partial list would misstate how the rows moved.
    if (!wholeRows || scrollsLost_) {
        scrollCount_ = 0;
        scrollsLost_ = true;
    } else if (scrollCount_ > 0 && scrolls_[scrollCount_ - 1].top == top && scrolls_[scrollCount_ - 1].bottom == bottom) {
        // Three scrolls in a row of rows 0 to 24 become one entry with count 3.
        ++scrolls_[scrollCount_ - 1].count;
    } else if (scrollCount_ < kMostScrolls) {
        scrolls_[scrollCount_++] = {top, bottom, 1};
    } else {
        scrollCount_ = 0;
        scrollsLost_ = true;
    }
    // Going downwards, each row is read before it is overwritten.
    for (int row = top; row < bottom; ++row)
        for (int col = left; col <= right; ++col) set(row, col, at(row + 1, col));
    fill(bottom, left, bottom, right, blank);
}

}  // namespace zr
