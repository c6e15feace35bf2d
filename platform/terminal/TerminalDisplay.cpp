#include "platform/terminal/TerminalDisplay.h"

#include <algorithm>
#include <cstring>

#include "platform/terminal/CodePage437.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/Terminfo.h"

namespace zr {

namespace {

constexpr const char* kSizeNotice = "Please resize the terminal to 80x25";
// The arguments of the cursor-shape capability: steady block and steady underline.
constexpr int kBlockShape = 2;
constexpr int kUnderlineShape = 4;

TerminalGrid::Cell cellOf(std::uint8_t code, std::uint8_t attr) { return TerminalGrid::Cell{code, attr}; }

}  // namespace

TerminalDisplay::TerminalDisplay(std::function<void()> handBack) : handBack_(std::move(handBack)) {}

void TerminalDisplay::writeCell(int row, int col, std::uint8_t code, std::uint8_t attr) {
    if (col >= columns_) return;
    grid_.set(row, col, cellOf(code, attr));
}

void TerminalDisplay::clearRect(int top, int left, int bottom, int right, std::uint8_t attr) {
    grid_.fill(top, left, bottom, std::min(right, columns_ - 1), cellOf(0, attr));
}

void TerminalDisplay::scrollUp(int top, int left, int bottom, int right, std::uint8_t attr) {
    grid_.scrollUp(top, left, bottom, std::min(right, columns_ - 1), cellOf(0, attr));
}

void TerminalDisplay::placeCursor(int row, int col) {
    cursorRow_ = std::clamp(row, 0, TerminalGrid::kRows - 1);
    cursorCol_ = std::clamp(col, 0, columns_ - 1);
}

void TerminalDisplay::setCursorShape(bool visible, int startLine, int stopLine) {
    cursorVisible_ = visible;
    look_ = cursorLook(startLine, stopLine);
}

void TerminalDisplay::setTextMode(int columns) {
    columns_ = columns == 40 ? 40 : TerminalGrid::kColumns;
    // The 40-column mode shows in the left half; the right half stays blank.
    grid_.fill(0, 0, TerminalGrid::kRows - 1, TerminalGrid::kColumns - 1, cellOf(0, 7));
    cursorRow_ = 0;
    cursorCol_ = 0;
}

void TerminalDisplay::tone(int, int) { bellPending_ = true; }

void TerminalDisplay::handBack() {
    if (handBack_) handBack_();
}

void TerminalDisplay::attach(bool unicode, bool colours, std::string cursorShapeFormat) {
    unicode_ = unicode;
    colours_ = colours;
    shapeFormat_ = std::move(cursorShapeFormat);
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        glyphs_[static_cast<std::size_t>(code)] =
            unicode ? static_cast<wchar_t>(codePage437ToUnicode(byte)) : static_cast<wchar_t>(codePage437ToAscii(byte));
    }
    grid_.markAllDirty();
}

short TerminalDisplay::colourPair(int foreground, int background) {
    short& pair = pairs_[static_cast<std::size_t>(foreground * 8 + background)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        if (init_pair(nextPair_, static_cast<short>(foreground), static_cast<short>(background)) == OK) pair = nextPair_++;
    }
    return pair;
}

void TerminalDisplay::paintCell(int row, int col) {
    const TerminalGrid::Cell& cell = grid_.at(row, col);
    const CellStyle style = cellStyle(cell.attr, colours_);
    attr_t attributes = WA_NORMAL;
    if (style.bold) attributes |= WA_BOLD;
    if (style.blink) attributes |= WA_BLINK;
    if (style.reverse) attributes |= WA_REVERSE;
    const short pair = style.defaultColours ? 0 : colourPair(style.foreground, style.background);
    const wchar_t text[2] = {glyphs_[cell.code], L'\0'};
    cchar_t character;
    setcchar(&character, text, attributes, pair, nullptr);
    // The bottom right cell reports an error (the cursor cannot move on) but is set.
    mvwadd_wch(stdscr, row, col, &character);
}

void TerminalDisplay::paintNotice() {
    werase(stdscr);
    const int length = static_cast<int>(std::strlen(kSizeNotice));
    const int shown = std::min(length, COLS);
    mvwaddnstr(stdscr, LINES / 2, std::max(0, (COLS - shown) / 2), kSizeNotice, shown);
    noticeShown_ = true;
}

void TerminalDisplay::redrawAll(int lines, int cols) {
    tooSmall_ = lines < TerminalGrid::kRows || cols < TerminalGrid::kColumns;
    noticeShown_ = false;
    werase(stdscr);
    clearok(curscr, TRUE);
    grid_.markAllDirty();
    shownVisible_.reset();
    shownLook_.reset();
}

void TerminalDisplay::flush() {
    if (tooSmall_) {
        if (!noticeShown_) paintNotice();
        if (shownVisible_ != false) curs_set(0);
        shownVisible_ = false;
    } else {
        if (grid_.anyDirty()) {
            for (int row = 0; row < TerminalGrid::kRows; ++row)
                for (int col = 0; col < TerminalGrid::kColumns; ++col)
                    if (grid_.dirty(row, col)) paintCell(row, col);
            grid_.clearDirty();
        }
        // The shape is only sent for a cursor that shows, so a run that never
        // shows it leaves the terminal's cursor shape alone.
        if (cursorVisible_ && !shapeFormat_.empty() && shownLook_ != look_) {
            // Written past curses, whose buffer is empty here (each update sends it).
            const char* shape = tiparm(shapeFormat_.c_str(), look_ == CursorLook::Block ? kBlockShape : kUnderlineShape);
            if (shape != nullptr) writeToTerminal(withoutPadding(shape));
            shownLook_ = look_;
            shaped_ = true;
        }
        if (shownVisible_ != cursorVisible_) {
            curs_set(cursorVisible_ ? 1 : 0);
            shownVisible_ = cursorVisible_;
        }
        wmove(stdscr, cursorRow_, cursorCol_);
    }
    wnoutrefresh(stdscr);
    doupdate();
    if (bellPending_) {
        beep();
        bellPending_ = false;
    }
}

}  // namespace zr
