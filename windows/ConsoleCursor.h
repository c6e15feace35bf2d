#pragma once
// The cursor of a Windows console for the PC's cursor shape. The PC gives the
// first and last scan line of the character cell that the cursor covers (the colour
// display's cell has 8, lines 0 to 7); the console gives the part of the cell it
// covers, 1 to 100 percent.
namespace zr {

inline constexpr int kCellScanLines = 8;

// The lines from start to stop within the cell, as a percentage. A cursor that
// wraps round (stop above start) covers the whole cell; one that begins below the
// cell's last line the least the console shows.
inline int cursorPercent(int startLine, int stopLine) {
    if (stopLine < startLine) return 100;
    const int last = stopLine < kCellScanLines - 1 ? stopLine : kCellScanLines - 1;
    const int covered = last - startLine + 1;
    if (covered <= 0) return 1;
    return covered * 100 / kCellScanLines;
}

}  // namespace zr
