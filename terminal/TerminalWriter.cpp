#include "terminal/TerminalWriter.h"

#include <algorithm>

#include "text/CodePage437.h"

namespace zr {

namespace {

constexpr std::uint8_t kBlank = ' ';
// A run of cells that already show right is written again, instead of moving the
// cursor past it, when it is at most this long (and shorter than the move).
constexpr int kLongestRewrite = 4;
// An erase to the line end replaces writing blanks from this many changed cells on.
constexpr int kErasesFrom = 2;

std::string utf8(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

std::uint8_t shownCode(std::uint8_t code) { return code == 0 ? kBlank : code; }

// The shorter of count times the one-row capability and the capability that takes
// the count; empty when the terminal has neither.
std::string repeated(const std::string& once, const std::string& withCount, int count) {
    std::string each;
    for (int i = 0; i < count && !once.empty(); ++i) each += once;
    std::string counted = count > 1 || once.empty() ? withParameters(withCount, count) : std::string();
    if (each.empty() || (!counted.empty() && counted.size() < each.size())) return counted;
    return each;
}

using Glyphs = std::array<std::string, 256>;

// What each cell code is sent as: its character in UTF-8, or its ASCII stand-in.
// Made once; every writer (and the copies that try out a frame) shares it.
const Glyphs& glyphTable(bool unicode) {
    static const auto make = [](bool asUnicode) {
        Glyphs glyphs;
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<std::uint8_t>(code);
            glyphs[static_cast<std::size_t>(code)] =
                asUnicode ? utf8(codePage437ToUnicode(byte)) : std::string(1, codePage437ToAscii(byte));
        }
        return glyphs;
    };
    if (unicode) {
        static const Glyphs table = make(true);
        return table;
    }
    static const Glyphs table = make(false);
    return table;
}

}  // namespace

TerminalWriter::TerminalWriter(const TerminalDescription& terminal, bool unicode)
    : terminal_(terminal), glyphs_(&glyphTable(unicode)) {
    colours_ = terminal.colours >= 8 && !terminal.foreground.empty() && !terminal.background.empty();
    sixteen_ = colours_ && terminal.colours >= 16;
    // The shape capability in the common form (ESC [ n SP q) takes 0 for the shape
    // the user has set up; others have a string of their own that resets it.
    userShape_ = terminal.cursorShape.find(" q") != std::string::npos ? std::string("\x1b[0 q")
                                                                        : terminal.cursorShapeReset;
    forget();
}

void TerminalWriter::setTerminalSize(int rows, int columns) {
    terminalRows_ = rows;
    terminalColumns_ = columns;
}

void TerminalWriter::forget() {
    known_ = false;
    keypadTransmit_ = false;
    style_.reset();
    at_.reset();
    visible_.reset();
    look_.reset();
}

void TerminalWriter::useDosColours(bool blink) {
    if (dosColours_ && dosBlink_ == blink) return;
    dosColours_ = true;
    dosBlink_ = blink;
    known_ = false;
}

CellStyle TerminalWriter::styleOf(const Cell& cell) const {
    return dosColours_ ? dosCellStyle(cell.attr, colours_, sixteen_, dosBlink_) : cellStyle(cell.attr, colours_);
}

bool TerminalWriter::looksAlike(const Cell& shown, const Cell& wanted) const {
    if (shownCode(shown.code) != shownCode(wanted.code)) return false;
    return shown.attr == wanted.attr || styleOf(shown) == styleOf(wanted);
}

bool TerminalWriter::isPlainBlank(const Cell& cell) const {
    return shownCode(cell.code) == kBlank && styleOf(cell) == CellStyle{};
}

void TerminalWriter::setStyle(const CellStyle& style, std::string& out) {
    if (style_ == style) return;
    out += terminal_.plainAttributes;
    if (style.reverse) out += terminal_.reverse;
    if (style.bold) out += terminal_.bold;
    if (style.blink) out += terminal_.blink;
    if (!style.defaultColours) {
        out += withParameters(terminal_.foreground, style.foreground);
        out += withParameters(terminal_.background, style.background);
    }
    style_ = style;
}

std::string TerminalWriter::alongRow(int row, int from, int to) const {
    if (from == to) return {};
    std::string move;
    const auto shorter = [&move](std::string other) {
        if (!other.empty() && (move.empty() || other.size() < move.size())) move = std::move(other);
    };
    // To the column, to the row's start, or right or left by some columns.
    shorter(withParameters(terminal_.columnAddress, to));
    if (to == 0) shorter(terminal_.carriageReturn);
    if (from < to) shorter(withParameters(terminal_.cursorRight, to - from));
    if (from > to) {
        shorter(withParameters(terminal_.cursorLeftBy, from - to));
        if (from - to <= kLongestRewrite) shorter(repeated(terminal_.cursorLeft, std::string(), from - to));
    }
    // Just short of the place: the cells in between are written again where they
    // show right already in the current attributes.
    if (from < to && to - from <= kLongestRewrite) {
        std::string again;
        bool fits = true;
        for (int c = from; c < to && fits; ++c) {
            const Cell& shown = shownAt(row, c);
            fits = style_ == styleOf(shown);
            again += (*glyphs_)[shown.code];
        }
        if (fits) shorter(std::move(again));
    }
    return move;
}

void TerminalWriter::moveTo(int row, int col, std::string& out) {
    if (at_ == std::pair{row, col}) return;
    std::string move = withParameters(terminal_.cursorAddress, row, col);
    const auto shorter = [&move](std::string other) {
        if (!other.empty() && other.size() < move.size()) move = std::move(other);
    };
    if (row == 0 && col == 0) shorter(terminal_.cursorHome);
    if (at_ && at_->first == row) {
        shorter(alongRow(row, at_->second, col));
    } else if (at_ && !terminal_.rowAddress.empty()) {
        // To the row in the same column, then along it.
        shorter(withParameters(terminal_.rowAddress, row) + alongRow(row, at_->second, col));
    }
    out += move;
    at_ = {row, col};
}

void TerminalWriter::put(const Cell& cell, int row, int col, std::string& out) {
    const bool lastCell = row == terminalRows_ - 1 && col == terminalColumns_ - 1;
    // On a terminal that moves on at once after its last column, the bottom right
    // cell would scroll the whole screen: it is written with the margins off, or
    // left as it is where they cannot be turned off.
    const bool scrolls = lastCell && terminal_.autoMargins && !terminal_.deferredWrap;
    if (scrolls && (terminal_.autoMarginsOff.empty() || terminal_.autoMarginsOn.empty())) return;
    moveTo(row, col, out);
    setStyle(styleOf(cell), out);
    if (scrolls) out += terminal_.autoMarginsOff;
    out += (*glyphs_)[cell.code];
    if (scrolls) out += terminal_.autoMarginsOn;
    shownAt(row, col) = cell;
    // After the last column of the terminal the cursor stands where the terminal
    // decides (on it, or on the next row).
    if (col + 1 < terminalColumns_)
        at_ = {row, col + 1};
    else
        at_.reset();
}

bool TerminalWriter::eraseTail(int row, int tail, int col, std::string& out) {
    if (terminal_.clearToLineEnd.empty()) return false;
    int changed = 0;
    for (int c = col; c < columns_; ++c) changed += !isPlainBlank(shownAt(row, c));
    if (changed < kErasesFrom) return false;
    // The cells between the tail's start and col are blank already: the erase may
    // start where the cursor stands among them.
    if (at_ && at_->first == row && at_->second >= tail && at_->second < col) col = at_->second;
    moveTo(row, col, out);
    setStyle(CellStyle{}, out);
    out += terminal_.clearToLineEnd;
    for (int c = col; c < columns_; ++c) shownAt(row, c) = Cell{kBlank, 7};
    return true;
}

void TerminalWriter::drawRow(TerminalGrid& grid, int row, std::string& out) {
    // From tail on, the row is to be plain blanks.
    int tail = columns_;
    while (tail > 0 && isPlainBlank(grid.at(row, tail - 1))) --tail;
    for (int col = 0; col < columns_; ++col) {
        if (!grid.dirty(row, col)) continue;
        const Cell& wanted = grid.at(row, col);
        if (looksAlike(shownAt(row, col), wanted)) continue;
        if (col >= tail && eraseTail(row, tail, col, out)) return;
        put(wanted, row, col, out);
    }
}

bool TerminalWriter::clearsSooner(const TerminalGrid& grid) const {
    if (!grid.anyDirty()) return false;
    int toBlank = 0;
    int toDraw = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < columns_; ++col) {
            const bool blank = isPlainBlank(grid.at(row, col));
            toDraw += !blank;
            toBlank += blank && !isPlainBlank(shownAt(row, col));
        }
    }
    return toBlank > toDraw;
}

void TerminalWriter::placeCursor(const CursorState& cursor, std::string& out) {
    moveTo(cursor.row, cursor.col, out);
    if (!cursor.visible) return;
    // The shape is only sent for a cursor that shows, so a run that never shows it
    // leaves the terminal's cursor shape alone.
    if (!terminal_.cursorShape.empty() && look_ != cursor.look) {
        // Steady block and steady underline.
        out += withParameters(terminal_.cursorShape, cursor.look == CursorLook::Block ? 2 : 4);
        look_ = cursor.look;
        shaped_ = true;
    }
    if (visible_ != true) {
        out += terminal_.showCursor;
        visible_ = true;
    }
}

bool TerminalWriter::canShift(ShiftWay way) const {
    const bool deletes = !terminal_.deleteLine.empty() || !terminal_.deleteLines.empty();
    switch (way) {
    case ShiftWay::ScrollRegion:
        return !terminal_.scrollRegion.empty() &&
               (!terminal_.scrollForward.empty() || !terminal_.scrollForwardBy.empty());
    case ShiftWay::DeleteLines:
        return deletes;
    case ShiftWay::DeleteAndInsertLines:
        return deletes && (!terminal_.insertLine.empty() || !terminal_.insertLines.empty());
    }
    return false;
}

void TerminalWriter::moveShownUp(int top, int bottom, int count) {
    for (int row = top; row <= bottom; ++row)
        for (int col = 0; col < columns_; ++col)
            shownAt(row, col) = row + count <= bottom ? shownAt(row + count, col) : Cell{kBlank, 7};
}

void TerminalWriter::moveShownDown(int top, int bottom, int count) {
    for (int row = bottom; row >= top; --row)
        for (int col = 0; col < columns_; ++col)
            shownAt(row, col) = row - count >= top ? shownAt(row - count, col) : Cell{kBlank, 7};
}

void TerminalWriter::shift(ShiftWay way, const TerminalGrid::RowScroll& scroll, std::string& out) {
    const int count = std::min(scroll.count, scroll.bottom - scroll.top + 1);
    // The rows a terminal brings in are blank in the attributes in force.
    setStyle(CellStyle{}, out);
    switch (way) {
    case ShiftWay::ScrollRegion:
        // Only the rows of the region move; the region is the whole terminal again
        // at once (which may move the cursor).
        out += withParameters(terminal_.scrollRegion, scroll.top, scroll.bottom);
        at_.reset();
        moveTo(scroll.bottom, 0, out);
        out += repeated(terminal_.scrollForward, terminal_.scrollForwardBy, count);
        out += withParameters(terminal_.scrollRegion, 0, terminalRows_ - 1);
        moveShownUp(scroll.top, scroll.bottom, count);
        break;
    case ShiftWay::DeleteLines:
    case ShiftWay::DeleteAndInsertLines:
        // Every row below moves up, and blank rows come in at the terminal's bottom
        // (its rows below the screen are blank); the rows below the scroll are
        // moved back down where that is wanted, which pushes blank rows off.
        moveTo(scroll.top, 0, out);
        out += repeated(terminal_.deleteLine, terminal_.deleteLines, count);
        moveShownUp(scroll.top, rows_ - 1, count);
        if (way == ShiftWay::DeleteAndInsertLines) {
            at_.reset();
            moveTo(scroll.bottom - count + 1, 0, out);
            out += repeated(terminal_.insertLine, terminal_.insertLines, count);
            moveShownDown(scroll.bottom - count + 1, rows_ - 1, count);
        }
        break;
    }
    at_.reset();
}

std::optional<TerminalWriter::ShiftWay> TerminalWriter::cheapestShift(const TerminalGrid& grid,
                                                                      const CursorState& cursor) const {
    if (!known_ || grid.scrollsBegin() == grid.scrollsEnd()) return std::nullopt;
    const auto length = [&](std::optional<ShiftWay> way) {
        TerminalWriter trial(*this);
        TerminalGrid cells(grid);
        std::string out;
        if (way) {
            for (const auto* scroll = grid.scrollsBegin(); scroll != grid.scrollsEnd(); ++scroll)
                trial.shift(*way, *scroll, out);
            cells.markAllDirty();
        }
        trial.drawCells(cells, out);
        trial.placeCursor(cursor, out);
        return out.size();
    };
    std::optional<ShiftWay> best;
    std::size_t shortest = length(std::nullopt);
    for (ShiftWay way : {ShiftWay::ScrollRegion, ShiftWay::DeleteLines, ShiftWay::DeleteAndInsertLines}) {
        if (!canShift(way)) continue;
        const std::size_t size = length(way);
        if (size < shortest) {
            shortest = size;
            best = way;
        }
    }
    return best;
}

void TerminalWriter::drawCells(TerminalGrid& grid, std::string& out) {
    if (!known_ || clearsSooner(grid)) {
        if (!known_) style_.reset();
        setStyle(CellStyle{}, out);
        out += terminal_.clearScreen;
        shown_.fill(Cell{kBlank, 7});
        at_ = {0, 0};
        known_ = true;
        grid.markAllDirty();
    }
    if (grid.anyDirty()) {
        for (int row = 0; row < rows_; ++row) drawRow(grid, row, out);
    }
    grid.clearDirty();
}

void TerminalWriter::drawFrame(TerminalGrid& grid, const CursorState& cursor, std::string& out) {
    if (grid.rows() != rows_ || grid.columns() != columns_) {
        // A screen of another size: what the terminal shows counts for nothing.
        rows_ = grid.rows();
        columns_ = grid.columns();
        known_ = false;
    }
    // A cursor that is to be hidden goes before anything is drawn; one that is to
    // show, once it stands in its place.
    if (!cursor.visible && visible_ != false) {
        out += terminal_.hideCursor;
        visible_ = false;
    }
    if (!keypadTransmit_ && !terminal_.keypadTransmit.empty()) {
        out += terminal_.keypadTransmit;
        keypadTransmit_ = true;
    }
    if (const std::optional<ShiftWay> way = cheapestShift(grid, cursor)) {
        for (const auto* scroll = grid.scrollsBegin(); scroll != grid.scrollsEnd(); ++scroll) shift(*way, *scroll, out);
        // Rows the grid did not change may have moved on the terminal: every cell is
        // looked at again.
        grid.markAllDirty();
    }
    drawCells(grid, out);
    usedRows_ = 0;
    for (int row = rows_; row > 0 && usedRows_ == 0; --row)
        for (int col = 0; col < columns_; ++col)
            if (!isPlainBlank(shownAt(row - 1, col))) {
                usedRows_ = row;
                break;
            }
}

void TerminalWriter::frame(TerminalGrid& grid, const CursorState& cursor, std::string& out) {
    drawFrame(grid, cursor, out);
    placeCursor(cursor, out);
}

void TerminalWriter::finalFrame(TerminalGrid& grid, const CursorState& cursor, std::string& out) {
    drawFrame(grid, cursor, out);
}

void TerminalWriter::notice(const std::vector<std::string>& lines, std::string& out) {
    if (visible_ != false) out += terminal_.hideCursor;
    setStyle(CellStyle{}, out);
    out += terminal_.clearScreen;
    const int count = static_cast<int>(lines.size());
    const int top = std::max(0, (terminalRows_ - count) / 2);
    for (int i = 0; i < count && top + i < terminalRows_; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const int left = std::max(0, (terminalColumns_ - static_cast<int>(line.size())) / 2);
        out += withParameters(terminal_.cursorAddress, top + i, left);
        out += line;
    }
    forget();
    visible_ = false;
    style_ = CellStyle{};
    usedRows_ = std::min(top + count, terminalRows_);
}

std::string TerminalWriter::handBackBytes() const { return handBackBytes(false); }

std::string TerminalWriter::handBackBytes(bool knownState) const {
    std::string bytes;
    if (!knownState || style_ != CellStyle{}) bytes += terminal_.plainAttributes;
    if (!knownState || visible_ != true) bytes += terminal_.showCursor;
    if (shaped_) bytes += userShape_;
    if (!knownState || keypadTransmit_) bytes += terminal_.keypadLocal;
    // Below the last row that shows something; from the terminal's last row, a new
    // line moves everything up to make room.
    const bool onLastRow = knownState && at_ && at_->first == terminalRows_ - 1;
    if (usedRows_ >= 0 && usedRows_ < terminalRows_) {
        if (knownState) {
            TerminalWriter mover(*this);
            mover.moveTo(usedRows_, 0, bytes);
        } else {
            bytes += withParameters(terminal_.cursorAddress, usedRows_, 0);
        }
    } else if (usedRows_ >= 0) {
        if (!onLastRow) bytes += withParameters(terminal_.cursorAddress, terminalRows_ - 1, 0);
        bytes += "\r\n";
    }
    return bytes;
}

void TerminalWriter::handBack(std::string& out) {
    out += handBackBytes(true);
    shaped_ = false;
    usedRows_ = -1;
    forget();
}

}  // namespace zr
