#pragma once
// An in-memory display: the cells, the cursor and the tones, readable as 25 rows
// of text.
#include <array>
#include <string>
#include <vector>

#include "host/Display.h"

namespace zr::test {

class VirtualDisplay : public Display {
public:
    struct Cell {
        std::uint8_t code = 0;
        std::uint8_t attr = 7;
    };
    static constexpr int kRows = 25;
    static constexpr int kMaxColumns = 80;

    explicit VirtualDisplay(int columns = 80, bool monochrome = false);

    int columns() const override { return columns_; }
    bool monochrome() const override { return monochrome_; }
    void writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) override;
    void clearRect(int top, int left, int bottom, int right, std::uint8_t attr) override;
    void scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) override;
    void placeCursor(int row, int col) override;
    void setCursorShape(bool visible, int startLine, int stopLine) override;
    void setTextMode(int columns) override;
    void tone(int hertz, int milliseconds) override;
    void handBack() override { ++handBacks_; }

    // Row r (1-based) as text: code 0 as a blank, other codes as the byte itself.
    std::string row(int r) const;
    // All 25 rows, each padded to the width.
    std::vector<std::string> rows() const;
    // The rows with trailing blanks removed, joined by newlines; handy in failures.
    std::string dump() const;
    const Cell& cell(int row, int col) const;  // 1-based

    int cursorRow() const { return cursorRow_ + 1; }  // 1-based
    int cursorColumn() const { return cursorCol_ + 1; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorStartLine() const { return startLine_; }
    int cursorStopLine() const { return stopLine_; }
    int tones() const { return tones_; }
    int modeSwitches() const { return modeSwitches_; }
    int handBacks() const { return handBacks_; }
    // Counts of cell writes, clears and scrolls, for tests that a step did nothing.
    int operations() const { return operations_; }

private:
    int columns_;
    bool monochrome_;
    std::array<std::array<Cell, kMaxColumns>, kRows> cells_{};
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    bool cursorVisible_ = true;
    int startLine_ = 6;
    int stopLine_ = 7;
    int tones_ = 0;
    int modeSwitches_ = 0;
    int handBacks_ = 0;
    int operations_ = 0;
};

}  // namespace zr::test
