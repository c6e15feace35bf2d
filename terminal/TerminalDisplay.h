#pragma once
// The display of a terminal as the program sets it: the cells in the grid, the
// cursor (position, visibility, shape) and a beep to sound. Nothing reaches the
// terminal here; the terminal host sends the changes (TerminalWriter) when the
// program waits for a key, pauses or hands the console back, so a screenful of
// output costs one write and an echoed key a few bytes. Handing the console back is
// the host's part.
#include "host/Display.h"
#include "terminal/TerminalGrid.h"
#include "terminal/TerminalStyle.h"

namespace zr {

// Where the cursor stands (0-based) and how it looks.
struct CursorState {
    int row = 0;
    int col = 0;
    bool visible = false;
    CursorLook look = CursorLook::Underline;
    bool operator==(const CursorState&) const = default;
};

class TerminalDisplay : public Display {
public:
    int columns() const override { return columns_; }
    bool monochrome() const override { return false; }
    void writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) override;
    void clearRect(int top, int left, int bottom, int right, std::uint8_t attr) override;
    void scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) override;
    void placeCursor(int row, int col) override;
    void setCursorShape(bool visible, int startLine, int stopLine) override;
    void setTextMode(int columns) override;
    void tone(int hertz, int milliseconds) override;

    TerminalGrid& grid() { return grid_; }
    const CursorState& cursor() const { return cursor_; }
    // Whether a beep is to sound, once.
    bool takeBell();

private:
    TerminalGrid grid_;
    int columns_ = TerminalGrid::kColumns;
    CursorState cursor_;
    bool bellPending_ = false;
};

}  // namespace zr
