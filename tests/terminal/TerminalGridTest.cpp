// The terminal's cell grid: only cells that really change are marked for sending,
// so an echoed key costs one cell and a scroll only the cells whose look changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/TerminalGrid.h"

namespace zr::test {
namespace {

using Cell = TerminalGrid::Cell;

std::vector<std::pair<int, int>> dirtyCells(const TerminalGrid& grid) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < TerminalGrid::kRows; ++row)
        for (int col = 0; col < TerminalGrid::kColumns; ++col)
            if (grid.dirty(row, col)) cells.emplace_back(row, col);
    return cells;
}

std::string rowText(const TerminalGrid& grid, int row, int from, int to) {
    std::string text;
    for (int col = from; col <= to; ++col) text += grid.at(row, col).code == 0 ? ' ' : static_cast<char>(grid.at(row, col).code);
    return text;
}

TEST(TerminalGrid, OnlyChangedCellsAreMarked) {
    TerminalGrid grid;
    EXPECT_FALSE(grid.anyDirty());
    grid.set(9, 58, Cell{'B', 7});
    grid.set(9, 57, Cell{0, 7});  // blank as it was
    EXPECT_EQ(dirtyCells(grid), (std::vector<std::pair<int, int>>{{9, 58}}));
    grid.clearDirty();
    grid.set(9, 58, Cell{'B', 7});  // the same again
    EXPECT_FALSE(grid.anyDirty());
    grid.set(9, 58, Cell{'B', 112});  // only the attribute differs
    EXPECT_EQ(dirtyCells(grid), (std::vector<std::pair<int, int>>{{9, 58}}));
}

TEST(TerminalGrid, OutsideCellsAreIgnored) {
    TerminalGrid grid;
    grid.set(25, 0, Cell{'x', 7});
    grid.set(0, 80, Cell{'x', 7});
    grid.set(-1, 3, Cell{'x', 7});
    grid.fill(24, 78, 30, 90, Cell{'y', 7});
    EXPECT_EQ(dirtyCells(grid), (std::vector<std::pair<int, int>>{{24, 78}, {24, 79}}));
}

TEST(TerminalGrid, ScrollMovesRowsUpAndBlanksTheLast) {
    TerminalGrid grid;
    for (int row = 0; row < 24; ++row) grid.set(row, 0, Cell{static_cast<std::uint8_t>('a' + row), 7});
    grid.set(24, 0, Cell{'Z', 7});
    grid.clearDirty();
    grid.scrollUp(0, 0, 23, 79, Cell{0, 7});
    EXPECT_EQ(rowText(grid, 0, 0, 0), "b");
    EXPECT_EQ(rowText(grid, 22, 0, 0), "x");
    EXPECT_EQ(rowText(grid, 23, 0, 0), " ");
    EXPECT_EQ(rowText(grid, 24, 0, 0), "Z");  // below the rectangle: untouched
    // Column 0 of rows 0..23 changed; nothing else did.
    const auto dirty = dirtyCells(grid);
    ASSERT_EQ(dirty.size(), 24u);
    for (const auto& [row, col] : dirty) EXPECT_EQ(col, 0);
}

TEST(TerminalGrid, ScrollOfARectangleLeavesTheRestOfTheRow) {
    TerminalGrid grid;
    grid.fill(0, 0, 2, 9, Cell{'.', 7});
    grid.set(1, 4, Cell{'X', 7});
    grid.scrollUp(0, 3, 1, 5, Cell{'_', 7});
    EXPECT_EQ(rowText(grid, 0, 0, 9), "....X.....");
    EXPECT_EQ(rowText(grid, 1, 0, 9), "...___....");
    EXPECT_EQ(rowText(grid, 2, 0, 9), "..........");
}

}  // namespace
}  // namespace zr::test
