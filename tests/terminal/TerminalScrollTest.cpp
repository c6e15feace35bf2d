// The writer on a screen that scrolls: the terminal's own scrolling moves the rows
// (a scroll region, or deleting and inserting rows, whichever is shortest) and
// only what still differs is drawn; a terminal without either gets the rows drawn
// anew. What the terminal then shows is read back from a model terminal that acts
// on the bytes as xterm does, for every mix of the terminal's abilities and for
// terminals taller than the screen, whose rows below the screen must stay blank.
// Also the keys' keypad mode with the first frame and back at the hand-back, and
// the short cursor moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "terminal/TerminalWriter.h"

namespace zr::test {
namespace {

using Cell = TerminalGrid::Cell;

// The strings xterm's description has, with or without each way to scroll.
struct Abilities {
    bool scrollRegion = true;
    bool deleteLines = true;
    bool insertLines = true;
};

TerminalDescription xterm(Abilities abilities = {}) {
    TerminalDescription d;
    d.name = "xterm-256color";
    d.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
    d.columnAddress = "\x1b[%i%p1%dG";
    d.rowAddress = "\x1b[%i%p1%dd";
    d.cursorRight = "\x1b[%p1%dC";
    d.cursorLeft = "\b";
    d.cursorLeftBy = "\x1b[%p1%dD";
    d.cursorHome = "\x1b[H";
    d.carriageReturn = "\r";
    d.clearScreen = "\x1b[H\x1b[2J";
    d.clearToLineEnd = "\x1b[K";
    d.plainAttributes = "\x1b(B\x1b[m";
    d.hideCursor = "\x1b[?25l";
    d.showCursor = "\x1b[?12l\x1b[?25h";
    d.keypadTransmit = "\x1b[?1h\x1b=";
    d.keypadLocal = "\x1b[?1l\x1b>";
    d.autoMargins = true;
    d.deferredWrap = true;
    if (abilities.scrollRegion) {
        d.scrollRegion = "\x1b[%i%p1%d;%p2%dr";
        d.scrollForward = "\n";
        d.scrollForwardBy = "\x1b[%p1%dS";
    }
    if (abilities.deleteLines) {
        d.deleteLine = "\x1b[M";
        d.deleteLines = "\x1b[%p1%dM";
    }
    if (abilities.insertLines) {
        d.insertLine = "\x1b[L";
        d.insertLines = "\x1b[%p1%dL";
    }
    return d;
}

// A terminal of rows x 80 characters that acts on the bytes the writer sends as
// xterm acts on them (the sequences of the description above).
class ModelTerminal {
public:
    explicit ModelTerminal(int rows) : rows_(rows), lines_(static_cast<std::size_t>(rows), blankLine()) {}

    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\x1b') {
                i = escape(bytes, i + 1);
            } else if (c == '\r') {
                col_ = 0;
                pendingWrap_ = false;
            } else if (c == '\n') {
                lineFeed();
            } else if (c == '\b') {
                col_ = std::max(0, col_ - 1);
                pendingWrap_ = false;
            } else {
                print(c);
            }
        }
    }

    std::string row(int r) const { return lines_[static_cast<std::size_t>(r)]; }
    bool keypadTransmit() const { return keypad_; }

private:
    static std::string blankLine() { return std::string(80, ' '); }

    void print(char c) {
        if (pendingWrap_) {
            col_ = 0;
            lineFeed();
        }
        lines_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = c;
        if (col_ == 79)
            pendingWrap_ = true;
        else
            ++col_;
    }

    void lineFeed() {
        pendingWrap_ = false;
        if (row_ == bottom_)
            scrollUp(top_, bottom_, 1);
        else if (row_ < rows_ - 1)
            ++row_;
    }

    void scrollUp(int top, int bottom, int n) {
        for (int k = 0; k < n; ++k) {
            lines_.erase(lines_.begin() + top);
            lines_.insert(lines_.begin() + bottom, blankLine());
        }
    }

    void scrollDown(int top, int bottom, int n) {
        for (int k = 0; k < n; ++k) {
            lines_.erase(lines_.begin() + bottom);
            lines_.insert(lines_.begin() + top, blankLine());
        }
    }

    // The sequence after an ESC; gives the index of its last byte.
    std::size_t escape(const std::string& bytes, std::size_t i) {
        if (bytes[i] == '=' || bytes[i] == '>') {
            keypad_ = bytes[i] == '=';
            return i;
        }
        if (bytes[i] == '(') return i + 1;
        EXPECT_EQ(bytes[i], '[') << "an escape sequence the model does not know";
        std::vector<int> numbers{0};
        std::string marks;
        for (++i; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c >= '0' && c <= '9') {
                numbers.back() = numbers.back() * 10 + (c - '0');
            } else if (c == ';') {
                numbers.push_back(0);
            } else if (c == '?' || c == ' ') {
                marks += c;
            } else {
                act(c, marks, numbers);
                return i;
            }
        }
        return i;
    }

    void act(char final, const std::string& marks, const std::vector<int>& numbers) {
        const int n = std::max(numbers[0], 1);
        const int second = numbers.size() > 1 ? std::max(numbers[1], 1) : 1;
        if (!marks.empty() || final == 'm') return;  // modes, cursor looks and colours
        pendingWrap_ = false;
        switch (final) {
        case 'H': row_ = n - 1; col_ = second - 1; break;
        case 'G': col_ = n - 1; break;
        case 'd': row_ = n - 1; break;
        case 'C': col_ = std::min(79, col_ + n); break;
        case 'D': col_ = std::max(0, col_ - n); break;
        case 'J': std::fill(lines_.begin(), lines_.end(), blankLine()); break;
        case 'K': lines_[static_cast<std::size_t>(row_)].replace(static_cast<std::size_t>(col_), 80, 80 - col_, ' '); break;
        case 'r':
            top_ = n - 1;
            bottom_ = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] - 1 : rows_ - 1;
            row_ = col_ = 0;
            break;
        case 'S': scrollUp(top_, bottom_, n); break;
        case 'M': if (row_ >= top_ && row_ <= bottom_) scrollUp(row_, bottom_, n); col_ = 0; break;
        case 'L': if (row_ >= top_ && row_ <= bottom_) scrollDown(row_, bottom_, n); col_ = 0; break;
        default: ADD_FAILURE() << "a control sequence the model does not know: " << final;
        }
    }

    int rows_;
    std::vector<std::string> lines_;
    int row_ = 0;
    int col_ = 0;
    int top_ = 0;
    int bottom_ = rows_ - 1;
    bool pendingWrap_ = false;
    bool keypad_ = false;
};

void put(TerminalGrid& grid, int row, int col, const std::string& text) {
    for (char c : text) grid.set(row, col++, Cell{static_cast<std::uint8_t>(c), 7});
}

std::string gridRow(const TerminalGrid& grid, int row) {
    std::string text;
    for (int col = 0; col < TerminalGrid::kColumns; ++col) {
        const std::uint8_t code = grid.at(row, col).code;
        text += code == 0 ? ' ' : static_cast<char>(code);
    }
    return text;
}

// Rows 1 to 24 scroll, as the PC's screen scrolls them; row 25 stays.
void scrollScreen(TerminalGrid& grid, int times) {
    for (int i = 0; i < times; ++i) grid.scrollUp(0, 0, 23, 79, Cell{0, 7});
}

struct Terminal {
    Terminal(Abilities abilities, int terminalRows)
        : description(xterm(abilities)), writer(description, false), model(terminalRows), rows(terminalRows) {
        writer.setTerminalSize(terminalRows, 80);
    }
    // Sends a frame to the model; gives its bytes.
    std::string frame(const CursorState& cursor) {
        std::string out;
        writer.frame(grid, cursor, out);
        model.feed(out);
        return out;
    }
    void expectShowsTheGrid() const {
        for (int r = 0; r < TerminalGrid::kRows; ++r) EXPECT_EQ(model.row(r), gridRow(grid, r)) << "row " << r + 1;
        for (int r = TerminalGrid::kRows; r < rows; ++r) EXPECT_EQ(model.row(r), std::string(80, ' ')) << "row " << r + 1;
    }
    TerminalDescription description;
    TerminalWriter writer;
    TerminalGrid grid;
    ModelTerminal model;
    int rows;
};

// Text on every row that scrolls, as on the configuration screen, and on row 25
// where it is asked for.
void fillScreen(TerminalGrid& grid, bool rowTwentyFive = false) {
    for (int r = 0; r < 24; ++r) put(grid, r, r % 7, "ROW " + std::to_string(r + 1) + " OF THE SCREEN");
    if (rowTwentyFive) put(grid, 24, 3, "ROW 25 STAYS");
}

struct ScrollCase {
    const char* name;
    Abilities abilities;
    int terminalRows;
    int scrolls;         // rows 1 to 24 scrolled up this many times
    bool leavingLine;    // the leaving line written on row 25 first (else row 25 has text before)
    std::size_t mostBytes;  // what the frame may cost besides the text it writes
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ScrollingScreen : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollingScreen, ShowsTheScrolledScreenInAFewBytes) {
    const ScrollCase& c = GetParam();
    Terminal t(c.abilities, c.terminalRows);
    fillScreen(t.grid, !c.leavingLine);
    const CursorState cursor{.row = 10, .col = 33, .visible = true};
    t.frame(cursor);
    if (c.leavingLine) put(t.grid, 24, 1, "LOADING MAIN PROGRAM  Please wait...");
    scrollScreen(t.grid, c.scrolls);
    put(t.grid, 23 - c.scrolls + 1, 0, "NEW");
    const std::string bytes = t.frame({.row = 23, .col = 0, .visible = true});
    t.expectShowsTheGrid();
    const std::size_t written = (c.leavingLine ? 36 : 0) + 3;
    EXPECT_LE(bytes.size(), written + c.mostBytes);
    // And the frame after it carries nothing: the writer knows what the terminal shows.
    EXPECT_EQ(t.frame({.row = 23, .col = 0, .visible = true}), "");
}

constexpr Abilities kAll{};
constexpr Abilities kRegionOnly{true, false, false};
constexpr Abilities kDeleteOnly{false, true, false};
constexpr Abilities kDeleteAndInsert{false, true, true};
constexpr Abilities kNone{false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Terminals, ScrollingScreen,
    ::testing::Values(
        ScrollCase{"leaving_line_every_way", kAll, 25, 1, true, 28},
        ScrollCase{"leaving_line_scroll_region", kRegionOnly, 25, 1, true, 44},
        ScrollCase{"leaving_line_delete_lines", kDeleteOnly, 25, 1, true, 28},
        ScrollCase{"leaving_line_taller_terminal", kAll, 30, 1, true, 28},
        ScrollCase{"leaving_line_region_taller_terminal", kRegionOnly, 30, 1, true, 44},
        ScrollCase{"three_rows_every_way", kAll, 25, 3, false, 44},
        ScrollCase{"three_rows_region", kRegionOnly, 25, 3, false, 44},
        ScrollCase{"row_25_kept_delete_and_insert", kDeleteAndInsert, 25, 2, false, 44},
        ScrollCase{"row_25_kept_taller_terminal", kDeleteAndInsert, 30, 2, false, 44},
        ScrollCase{"row_25_kept_delete_only", kDeleteOnly, 30, 2, false, 80},
        ScrollCase{"no_way_to_scroll", kNone, 25, 1, true, 2000}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ScrollingScreen, TheLeavingFrameOfXtermIsOneDeletedRowAndTheLine) {
    Terminal t(kAll, 25);
    fillScreen(t.grid);
    t.frame({.row = 10, .col = 33, .visible = true});
    put(t.grid, 24, 1, "LOADING MAIN PROGRAM  Please wait...");
    scrollScreen(t.grid, 1);
    std::string out;
    t.writer.finalFrame(t.grid, {.row = 23, .col = 0, .visible = true}, out);
    EXPECT_EQ(out, "\x1b[H\x1b[M\x1b[25;2HLOADING MAIN PROGRAM  Please wait...");
    // The hand-back after it: attributes and cursor are as the shell wants them
    // already, the keys go back to their usual mode, and a new line from the last
    // row makes room below the screen.
    t.writer.handBack(out);
    EXPECT_EQ(out.substr(out.find("wait...") + 7), "\x1b[?1l\x1b>\r\n");
}

TEST(ScrollingScreen, AScrollThatIsThenClearedCostsNoScroll) {
    Terminal t(kAll, 25);
    fillScreen(t.grid);
    t.frame({});
    scrollScreen(t.grid, 1);
    t.grid.fill(0, 0, 24, 79, Cell{0, 7});
    put(t.grid, 24, 0, "USING DEFAULT CONFIGURATION");
    EXPECT_EQ(t.frame({.row = 24, .col = 27}), "\x1b[H\x1b[2J\x1b[25dUSING DEFAULT CONFIGURATION");
    t.expectShowsTheGrid();
}

// The 40-column mode scrolls half the width: no terminal scrolls that, and the
// rows are drawn as they changed.
TEST(ScrollingScreen, AScrollOfPartOfTheWidthIsDrawnAsItChanged) {
    Terminal t(kAll, 25);
    fillScreen(t.grid);
    t.frame({});
    t.grid.scrollUp(0, 0, 23, 39, Cell{0, 7});
    const std::string bytes = t.frame({});
    t.expectShowsTheGrid();
    EXPECT_EQ(bytes.find("\x1b[M"), std::string::npos);
}

TEST(KeypadMode, IsSetWithTheFirstFrameAndGivenBackWithTheTerminal) {
    Terminal t(kAll, 25);
    put(t.grid, 0, 0, "TOP");
    EXPECT_EQ(t.frame({}).rfind("\x1b[?25l\x1b[?1h\x1b=", 0), 0u);
    EXPECT_TRUE(t.model.keypadTransmit());
    std::string out;
    t.writer.handBack(out);
    t.model.feed(out);
    EXPECT_FALSE(t.model.keypadTransmit());
    // Taken again (after a stop, say): set again with the next frame.
    t.frame({});
    EXPECT_TRUE(t.model.keypadTransmit());
    // A signal that ends the run gives it back whatever the writer knows.
    EXPECT_NE(t.writer.handBackBytes().find("\x1b[?1l\x1b>"), std::string::npos);
}

TEST(CursorMoves, TakeTheShortestFormTheTerminalHas) {
    struct Case {
        const char* what;
        CursorState from;
        CursorState to;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"one column left", {.row = 10, .col = 33}, {.row = 10, .col = 32}, "\b"},
        {"three columns left", {.row = 10, .col = 33}, {.row = 10, .col = 30}, "\b\b\b"},
        {"far left on the row: the column, as short as the count", {.row = 10, .col = 60}, {.row = 10, .col = 30}, "\x1b[31G"},
        {"to the row's start", {.row = 10, .col = 60}, {.row = 10, .col = 0}, "\r"},
        {"down a row, two columns left", {.row = 10, .col = 34}, {.row = 11, .col = 32}, "\x1b[12d\b\b"},
        {"home", {.row = 10, .col = 34}, {.row = 0, .col = 0}, "\x1b[H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Terminal t(kAll, 25);
        t.frame(c.from);
        EXPECT_EQ(t.frame(c.to), c.bytes);
    }
}

}  // namespace
}  // namespace zr::test
