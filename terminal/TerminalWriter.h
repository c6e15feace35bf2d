#pragma once
// Turns the display's cells into the bytes that make the terminal show them, with
// the strings of the terminal's own description. The writer keeps what the
// terminal shows now, so a frame holds only what changed: the cells that differ
// (blanks at the end of a row as one erase to the line end), the cursor moves
// between them (a short run of cells that are right already is written again where
// that is shorter than a move), attribute changes, and the cursor's place, look and
// visibility; where more is to be blanked than drawn, the terminal is cleared first.
// Where the screen scrolled, the terminal scrolls too, in whichever of its own
// ways (a scroll region, or deleting and inserting rows) makes the frame shortest,
// and only what still differs is drawn; a terminal with none of them gets the rows
// drawn anew. The keys are put in the mode that the description's key strings are
// for (keypad transmit) with the first frame and back at the hand-back. The screen
// stands at the terminal's top left, and the terminal's rows below it stay blank.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "terminal/TerminalDisplay.h"
#include "terminal/TerminalGrid.h"
#include "terminal/TerminalStyle.h"
#include "terminal/Terminfo.h"

namespace zr {

class TerminalWriter {
public:
    // unicode: code page 437 characters as UTF-8; else their ASCII stand-ins.
    TerminalWriter(const TerminalDescription& terminal, bool unicode);

    // The terminal's size in cells (at least the screen's when frames are written).
    void setTerminalSize(int rows, int columns);
    // The attributes as a DOS program's screen has them (dosCellStyle): blink
    // false gives bit 7 as a bright background. The next frame draws anew.
    void useDosColours(bool blink);
    // What the terminal shows is not known (at the start, after a stop, a resize or
    // the size notice): the next frame clears it and draws every cell anew.
    void forget();

    // Appends what brings the terminal to the grid's cells and the cursor, and
    // marks the grid as sent.
    void frame(TerminalGrid& grid, const CursorState& cursor, std::string& out);
    // The same but for the cursor's place, for the frame that the hand-back follows
    // (which places the cursor itself).
    void finalFrame(TerminalGrid& grid, const CursorState& cursor, std::string& out);
    // Appends the lines (ASCII) centred on the cleared terminal, the cursor hidden.
    void notice(const std::vector<std::string>& lines, std::string& out);
    void bell(std::string& out) const { out += terminal_.audibleBell; }

    // The bytes that give the terminal back as the shell expects it, whatever it
    // shows (for a signal that ends the run): plain attributes, the cursor visible
    // in the user's own shape, the keys in their usual mode, and the cursor at the
    // start of the line below the last row that shows something (the screen's
    // rows, or the notice's), so that what follows stands under the last screen.
    std::string handBackBytes() const;
    // Appends the same, less what the terminal is known to have already;
    // afterwards nothing of the terminal is known.
    void handBack(std::string& out);
    // What the hand-back depends on: whether the cursor's shape was set (and must be
    // given back), and how many rows from the top show something (-1: nothing was
    // drawn, the cursor stays where it is).
    bool shaped() const { return shaped_; }
    int usedRows() const { return usedRows_; }

private:
    using Cell = TerminalGrid::Cell;
    static constexpr int kCells = TerminalGrid::kMostRows * TerminalGrid::kMostColumns;

    CellStyle styleOf(const Cell& cell) const;
    bool looksAlike(const Cell& shown, const Cell& wanted) const;
    bool isPlainBlank(const Cell& cell) const;
    Cell& shownAt(int row, int col) { return shown_[static_cast<std::size_t>(row * TerminalGrid::kMostColumns + col)]; }
    const Cell& shownAt(int row, int col) const {
        return shown_[static_cast<std::size_t>(row * TerminalGrid::kMostColumns + col)];
    }

    // The ways the terminal can move rows up; nothing where it has none.
    enum class ShiftWay { ScrollRegion, DeleteLines, DeleteAndInsertLines };
    bool canShift(ShiftWay way) const;
    // The way that makes the frame shortest, tried on copies of the writer and the
    // grid; nothing when drawing the rows anew is as short.
    std::optional<ShiftWay> cheapestShift(const TerminalGrid& grid, const CursorState& cursor) const;
    // Moves the rows of the scroll on the terminal, and in what it shows.
    void shift(ShiftWay way, const TerminalGrid::RowScroll& scroll, std::string& out);
    void moveShownUp(int top, int bottom, int count);
    void moveShownDown(int top, int bottom, int count);
    // The frame without the cursor's place.
    void drawFrame(TerminalGrid& grid, const CursorState& cursor, std::string& out);
    void drawCells(TerminalGrid& grid, std::string& out);
    std::string handBackBytes(bool knownState) const;

    // Whether clearing the whole terminal and drawing what is to show is the
    // shorter way: more cells are to become blank than are to show something.
    bool clearsSooner(const TerminalGrid& grid) const;
    void drawRow(TerminalGrid& grid, int row, std::string& out);
    // Erases the row from col (or from where the cursor stands between tail and col)
    // to its end, where that is shorter; false when blanks are to be written instead.
    bool eraseTail(int row, int tail, int col, std::string& out);
    void put(const Cell& cell, int row, int col, std::string& out);
    void moveTo(int row, int col, std::string& out);
    // The shortest way from one column of the row to another; empty for none.
    std::string alongRow(int row, int from, int to) const;
    void setStyle(const CellStyle& style, std::string& out);
    void placeCursor(const CursorState& cursor, std::string& out);

    const TerminalDescription& terminal_;
    const std::array<std::string, 256>* glyphs_;  // what each cell code is sent as
    bool colours_ = false;
    bool sixteen_ = false;      // the terminal has 16 colours
    bool dosColours_ = false;   // attributes as a DOS screen's
    bool dosBlink_ = true;
    std::string userShape_;  // what gives the cursor the user's own shape back

    int terminalRows_ = TerminalGrid::kRows;
    int terminalColumns_ = TerminalGrid::kColumns;
    // The size of the screen drawn (the grid's at the last frame).
    int rows_ = TerminalGrid::kRows;
    int columns_ = TerminalGrid::kColumns;

    // What the terminal shows; all of it unknown while known_ is false.
    bool known_ = false;
    std::array<Cell, kCells> shown_{};
    std::optional<CellStyle> style_;
    std::optional<std::pair<int, int>> at_;  // the terminal's cursor, row and column
    std::optional<bool> visible_;
    std::optional<CursorLook> look_;
    bool shaped_ = false;
    bool keypadTransmit_ = false;  // the keys were put in keypad transmit mode
    int usedRows_ = -1;
};

}  // namespace zr
