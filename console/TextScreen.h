#pragma once
// The output side of the console: 25 rows by 40 or 80 columns and the cursor.
// Positions are 1-based. How output lands on it:
// - Each byte written acts as follows: 7 beeps; 9 writes blanks up to the next tab
//   stop (columns 9, 17, ... 73); 10 and 13 end the line; 12 clears the screen; 28
//   and 29 move the cursor right and left without writing; every other byte (0 and
//   8 included) is written into the cursor cell, and the cursor moves on, to the
//   next row after the last column.
// - A line end goes to column 1 of the next row; from row 24 or 25 it scrolls rows 1
//   to 24 up one row and stays on row 24. Row 25 never moves.
// - An output that needs more columns than are left on the row starts on the next
//   row, unless the cursor is in column 1 already (fitLine).
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Bytes.h"
#include "console/FunctionKeyLine.h"
#include "host/Clock.h"
#include "host/Display.h"

namespace zr {

// The arguments of one locate/setCursor request; an omitted one keeps its value.
struct CursorRequest {
    std::optional<int> row{};
    std::optional<int> column{};
    std::optional<int> visible{};  // 0 hides, 1..255 shows
    std::optional<int> startLine{};
    std::optional<int> stopLine{};
};

class TextScreen {
public:
    static constexpr int kRows = 25;
    static constexpr int kScrollRows = 24;
    static constexpr std::uint8_t kTextAttribute = 7;
    static constexpr std::uint8_t kClearAttribute = 7;
    static constexpr int kBeepHertz = 800;
    static constexpr int kBeepMilliseconds = 220;

    TextScreen(Display& display, Clock& clock, FunctionKeyLine& keyLine);

    // Program start: the text mode matching the display's mode, the cursor hidden
    // with its default shape, the screen cleared, the function-key line hidden.
    void prepare();

    int width() const { return width_; }
    void setWidth(int columns);
    void clearScreen();
    void locate(int row, int column);
    void setCursor(const CursorRequest& request);
    void printText(const Bytes& text);
    void printBlanks(int count);
    void endLine();

    // Starts the next row when an output that needs that many columns does not fit
    // on the rest of this one (the cursor not in column 1); and writes one byte as
    // printText does. printNumber builds on them.
    void fitLine(int columnsNeeded);
    void putByte(std::uint8_t byte);

    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    bool cursorVisible() const { return visible_; }
    int cursorStartLine() const { return startLine_; }
    int cursorStopLine() const { return stopLine_; }
    bool keyLineShown() const { return keyLine_.shown; }

    // Redraws the function-key line after its texts or visibility changed.
    void redrawKeyLine();

    // Ctrl+Break stops a beep that is sounding. The keyboard, which hears of it,
    // silences the beep; before a beep waits for the one sounding, and when a
    // Ctrl+Break has cut that wait short, the screen asks the keyboard for news of a
    // Ctrl+Break through the break check.
    void silenceBeep();
    void setBreakCheck(std::function<void()> check) { breakCheck_ = std::move(check); }

private:
    // One byte written, and a line end, without placing the display's cursor; the
    // public operations place it once when they are done.
    void applyByte(std::uint8_t byte);
    void lineEnd();
    void writeChar(std::uint8_t code);
    void beep();
    void blankAll();
    void home();
    void placeDisplayCursor();

    Display& display_;
    Clock& clock_;
    FunctionKeyLine& keyLine_;
    int width_ = 80;
    int row_ = 1;
    int column_ = 1;
    bool visible_ = false;
    int startLine_ = 6;
    int stopLine_ = 7;
    std::function<void()> breakCheck_;
    // When the beep that is sounding ends; nothing when no beep sounds.
    std::optional<Clock::TimePoint> beepEndsAt_;
};

}  // namespace zr
