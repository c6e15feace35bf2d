/*
 * Keeps the screen's cells in memory and gathers the changes to them into one bounding rectangle.
 * set, fill and scrollUp write cells and then widen that rectangle through touch, while
 * takeChanged hands it over and empties it. A caller must therefore write out what it takes, since
 * the next call won't report it again.
 */
#include "windows/ConsoleCells.h"

#include <algorithm>
#include <utility>

#include "text/CodePage437.h"

namespace zr {

namespace {

CellRect clipped(int top, int left, int bottom, int right) {
    return {std::clamp(top, 0, ConsoleCells::kRows - 1), std::clamp(left, 0, ConsoleCells::kColumns - 1),
            std::clamp(bottom, 0, ConsoleCells::kRows - 1), std::clamp(right, 0, ConsoleCells::kColumns - 1)};
}

}  // namespace

CHAR_INFO consoleCell(std::uint8_t code, std::uint8_t attr) {
    CHAR_INFO cell{};
    cell.Char.UnicodeChar = static_cast<WCHAR>(codePage437ToUnicode(code));
    cell.Attributes = attr;
    return cell;
}

// changed_ stays empty here, so these first cells are not reported until something touches them.
ConsoleCells::ConsoleCells() { cells_.fill(consoleCell(0, 7)); }

void ConsoleCells::set(int row, int col, std::uint8_t code, std::uint8_t attr) {
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return;
    cells_[index(row, col)] = consoleCell(code, attr);
    touch(row, col, row, col);
}

void ConsoleCells::fill(int top, int left, int bottom, int right, std::uint8_t attr) {
    const CellRect r = clipped(top, left, bottom, right);
    // An inverted rectangle, such as top 5 with bottom 3, leaves the cells and changed_ alone.
    if (r.top > r.bottom || r.left > r.right) return;
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) cells_[index(row, col)] = consoleCell(0, attr);
    touch(r.top, r.left, r.bottom, r.right);
}

void ConsoleCells::scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) {
    const CellRect r = clipped(top, left, bottom, right);
    if (r.top > r.bottom || r.left > r.right) return;
    // Going down, each row is read before it is overwritten; going up would spread the bottom row
    // over the whole rectangle.
    for (int row = r.top; row < r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) cells_[index(row, col)] = cells_[index(row + 1, col)];
    for (int col = r.left; col <= r.right; ++col) cells_[index(r.bottom, col)] = consoleCell(0, attr);
    touch(r.top, r.left, r.bottom, r.right);
}

void ConsoleCells::touchAll() { touch(0, 0, kRows - 1, kColumns - 1); }

std::optional<CellRect> ConsoleCells::takeChanged() { return std::exchange(changed_, std::nullopt); }

void ConsoleCells::touch(int top, int left, int bottom, int right) {
    if (!changed_) {
        changed_ = CellRect{top, left, bottom, right};
        return;
    }
    // The union also takes in untouched cells: changes at 0,0 and 24,79 alone report all 2000.
    changed_->top = std::min(changed_->top, top);
    changed_->left = std::min(changed_->left, left);
    changed_->bottom = std::max(changed_->bottom, bottom);
    changed_->right = std::max(changed_->right, right);
}

}  // namespace zr
