#pragma once
// The cells of the display as the program last wrote them, 25 rows by 80 columns
// (or another size up to 60 by 132, for a DOS program's screen), with the set of
// cells changed since they were last sent to the terminal. Sending only those
// keeps the output small: echoing a typed key costs one cell.
#include <array>
#include <bitset>
#include <cstdint>

namespace zr {

class TerminalGrid {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;
    static constexpr int kMostRows = 60;
    static constexpr int kMostColumns = 132;

    // Whole rows top..bottom moved up by count rows, the rows freed at the bottom
    // blanked: what a terminal's own scrolling can do in a few bytes.
    struct RowScroll {
        int top;
        int bottom;
        int count;
        bool operator==(const RowScroll&) const = default;
    };
    static constexpr std::size_t kMostScrolls = 4;

    struct Cell {
        std::uint8_t code = 0;
        std::uint8_t attr = 7;
        bool operator==(const Cell&) const = default;
    };

    // A grid of another size (at most kMostRows by kMostColumns), every cell blank
    // and marked.
    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Out-of-range positions are ignored. A cell is marked only when it changes.
    void set(int row, int col, Cell cell);
    void fill(int top, int left, int bottom, int right, Cell cell);
    // Rows top+1..bottom of the rectangle move up one row; the bottom row is filled.
    // A scroll of whole rows is also noted in the scrolls.
    void scrollUp(int top, int left, int bottom, int right, Cell blank);

    // The scrolls of whole rows since the cells were last sent, in order, the
    // repeats of one merged; none when there were none, and none either where a
    // scroll of part of the rows' width or more than kMostScrolls came between
    // (the changed cells alone then tell what to send).
    const RowScroll* scrollsBegin() const { return scrolls_.data(); }
    const RowScroll* scrollsEnd() const { return scrolls_.data() + scrollCount_; }

    const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
    bool dirty(int row, int col) const { return dirty_.test(index(row, col)); }
    bool anyDirty() const { return dirty_.any(); }
    void markAllDirty() { dirty_.set(); }
    void clearDirty() {
        dirty_.reset();
        scrollCount_ = 0;
        scrollsLost_ = false;
    }

private:
    static constexpr std::size_t index(int row, int col) {
        return static_cast<std::size_t>(row) * kMostColumns + static_cast<std::size_t>(col);
    }
    bool inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < columns_; }

    int rows_ = kRows;
    int columns_ = kColumns;
    std::array<Cell, kMostRows * kMostColumns> cells_{};
    std::bitset<kMostRows * kMostColumns> dirty_;
    std::array<RowScroll, kMostScrolls> scrolls_{};
    std::size_t scrollCount_ = 0;
    bool scrollsLost_ = false;
};

}  // namespace zr
