#pragma once
// The cells of the 80x25 screen as a Windows console holds them (CHAR_INFO: a
// UTF-16 character and an attribute), kept here until they are written out in
// one call, with the rectangle that changed since the last time. The console's
// attribute bits are the PC's (foreground in bits 0 to 3, background in bits 4 to
// 6, bit 7 the blink bit, which the console shows as a bright background); the
// character is the code's in code page 437.
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>

namespace zr {

struct CellRect {
    int top, left, bottom, right;  // inclusive
    bool operator==(const CellRect&) const = default;
};

class ConsoleCells {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;

    ConsoleCells();

    void set(int row, int col, std::uint8_t code, std::uint8_t attr);
    void fill(int top, int left, int bottom, int right, std::uint8_t attr);
    // Rows top+1..bottom of the rectangle move up one row; the bottom row is blanked.
    void scrollUp(int top, int left, int bottom, int right, std::uint8_t attr);
    // Every cell counts as changed (after the console's cells were overwritten).
    void touchAll();

    const CHAR_INFO& at(int row, int col) const { return cells_[index(row, col)]; }
    const CHAR_INFO* data() const { return cells_.data(); }
    // The rectangle that changed since the last call, if any; it counts as written then.
    std::optional<CellRect> takeChanged();

private:
    static std::size_t index(int row, int col) { return static_cast<std::size_t>(row * kColumns + col); }
    void touch(int top, int left, int bottom, int right);

    std::array<CHAR_INFO, kRows * kColumns> cells_{};
    std::optional<CellRect> changed_;
};

// The console cell that shows the PC's cell code with its attribute.
CHAR_INFO consoleCell(std::uint8_t code, std::uint8_t attr);

}  // namespace zr
