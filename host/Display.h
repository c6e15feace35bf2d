#pragma once
// The text display as the console sees it: a grid of character cells (code and
// attribute), 25 rows by 40 or 80 columns, with a hardware-like cursor and a speaker.
// Rows and columns here are 0-based cell coordinates; the console above works 1-based.
#include <cstdint>

namespace zr {

class Display {
public:
    virtual ~Display() = default;

    // Width of the display's current text mode (40 or 80) and whether it is a
    // monochrome display (80 columns only, cursor shape 11..12 by default).
    virtual int columns() const = 0;
    virtual bool monochrome() const = 0;

    // One character code with its attribute into one cell.
    virtual void writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) = 0;
    // Blank the rectangle top..bottom x left..right (inclusive) with the attribute.
    virtual void clearRect(int top, int left, int bottom, int right, std::uint8_t attr) = 0;
    // Move rows top+1..bottom of the rectangle up by one row; the freed bottom row is
    // blanked with the attribute.
    virtual void scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) = 0;

    virtual void placeCursor(int row, int col) = 0;
    // Visibility and the start/stop scan lines (0..31), passed on unchanged.
    virtual void setCursorShape(bool visible, int startLine, int stopLine) = 0;

    // Switch to the 40- or 80-column text mode; this clears every cell.
    virtual void setTextMode(int columns) = 0;

    // Start a tone; returns at once (the console keeps the spacing between beeps).
    virtual void tone(int hertz, int milliseconds) = 0;

    // Give the console back to the operating system: normal terminal modes, cursor
    // visible with its normal shape. Safe to call more than once.
    virtual void handBack() = 0;
};

}  // namespace zr
