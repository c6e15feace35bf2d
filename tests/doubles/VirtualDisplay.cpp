#include "tests/doubles/VirtualDisplay.h"

#include <stdexcept>

namespace zr::test {

VirtualDisplay::VirtualDisplay(int columns, bool monochrome) : columns_(columns), monochrome_(monochrome) {
    if (monochrome_) {
        startLine_ = 11;
        stopLine_ = 12;
    }
}

static void checkCell(int row, int col, int columns) {
    if (row < 0 || row >= VirtualDisplay::kRows || col < 0 || col >= columns)
        throw std::out_of_range("cell outside the display");
}

void VirtualDisplay::writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) {
    checkCell(row, col, columns_);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = {code, attr};
    ++operations_;
}

void VirtualDisplay::clearRect(int top, int left, int bottom, int right, std::uint8_t attr) {
    checkCell(top, left, columns_);
    checkCell(bottom, right, columns_);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = {0, attr};
    ++operations_;
}

void VirtualDisplay::scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) {
    checkCell(top, left, columns_);
    checkCell(bottom, right, columns_);
    for (int r = top; r < bottom; ++r)
        for (int c = left; c <= right; ++c)
            cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                cells_[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)];
    for (int c = left; c <= right; ++c) cells_[static_cast<std::size_t>(bottom)][static_cast<std::size_t>(c)] = {0, attr};
    ++operations_;
}

void VirtualDisplay::placeCursor(int row, int col) {
    checkCell(row, col, columns_);
    cursorRow_ = row;
    cursorCol_ = col;
}

void VirtualDisplay::setCursorShape(bool visible, int startLine, int stopLine) {
    cursorVisible_ = visible;
    startLine_ = startLine;
    stopLine_ = stopLine;
}

void VirtualDisplay::setTextMode(int columns) {
    if (columns != 40 && columns != 80) throw std::invalid_argument("no such text mode");
    columns_ = columns;
    for (auto& r : cells_) r.fill(Cell{});
    ++modeSwitches_;
    ++operations_;
}

void VirtualDisplay::tone(int, int) { ++tones_; }

std::string VirtualDisplay::row(int r) const {
    std::string text;
    const auto& cells = cells_.at(static_cast<std::size_t>(r - 1));
    for (int c = 0; c < columns_; ++c) {
        std::uint8_t code = cells[static_cast<std::size_t>(c)].code;
        text.push_back(code == 0 ? ' ' : static_cast<char>(code));
    }
    return text;
}

std::vector<std::string> VirtualDisplay::rows() const {
    std::vector<std::string> all;
    for (int r = 1; r <= kRows; ++r) all.push_back(row(r));
    return all;
}

std::string VirtualDisplay::dump() const {
    std::string text;
    for (int r = 1; r <= kRows; ++r) {
        std::string line = row(r);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line;
        text += '\n';
    }
    return text;
}

const VirtualDisplay::Cell& VirtualDisplay::cell(int row, int col) const {
    return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(col - 1));
}

}  // namespace zr::test
