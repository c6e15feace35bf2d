#pragma once
// The display on a terminal through curses. Writes go into the cell grid; the
// changed cells reach the terminal only when the host flushes (when the program
// waits for a key, pauses or hands the console back), so a screenful of output
// costs one update and an echoed key a few bytes.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/Display.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/TerminalStyle.h"

namespace zr {

class TerminalDisplay : public Display {
public:
    // handBack: what Display::handBack does (the host's hand-back).
    explicit TerminalDisplay(std::function<void()> handBack);

    int columns() const override { return columns_; }
    bool monochrome() const override { return false; }
    void writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) override;
    void clearRect(int top, int left, int bottom, int right, std::uint8_t attr) override;
    void scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) override;
    void placeCursor(int row, int col) override;
    void setCursorShape(bool visible, int startLine, int stopLine) override;
    void setTextMode(int columns) override;
    void tone(int hertz, int milliseconds) override;
    void handBack() override;

    // The curses side, used by the host while curses runs.
    // After curses started: what the terminal can show.
    void attach(bool unicode, bool colours, std::string cursorShapeFormat);
    // Sends the changes since the last flush.
    void flush();
    // The terminal has a new size (or was given back and taken again): the next
    // flush draws everything anew, or a notice while it is smaller than 25 x 80.
    void redrawAll(int lines, int cols);
    // Whether the cursor shape was changed (then it is reset at hand-back).
    bool cursorShaped() const { return shaped_; }

private:
    void paintCell(int row, int col);
    void paintNotice();
    short colourPair(int foreground, int background);

    std::function<void()> handBack_;
    TerminalGrid grid_;
    int columns_ = TerminalGrid::kColumns;
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    bool cursorVisible_ = false;
    CursorLook look_ = CursorLook::Underline;
    bool bellPending_ = false;

    bool unicode_ = false;
    bool colours_ = false;
    std::string shapeFormat_;
    std::array<wchar_t, 256> glyphs_{};
    std::array<short, 64> pairs_{};
    short nextPair_ = 1;
    bool tooSmall_ = false;
    bool noticeShown_ = false;
    // What the terminal shows now; unknown after a redraw.
    std::optional<bool> shownVisible_;
    std::optional<CursorLook> shownLook_;
    bool shaped_ = false;
};

}  // namespace zr
