#include "screen/Layout.h"

#include <initializer_list>

#include "runtime/Numbers.h"
#include "console/PrintNumber.h"

namespace zr {

namespace {

constexpr const char* kTitle = "KESTRAVOLINDRUM SYSTEM CONFIGURATION";
constexpr const char* kEscLabel = " Esc to exit ";

// One half as a single-precision number: 2^23 * 2^-24.
constexpr SingleNumber kHalf{false, 1u << 23, -24};

// A label of the screen, with the record entry printed right after it (0: none).
// All of them end with a line end. One of them makes the cursor visible as a tall
// block in the same request that moves to it.
struct Label {
    int row;
    int column;
    const char* text;
    int entry;
    bool showsCursor = false;
};

// The labels in the order they are drawn.
constexpr Label kLabels[] = {
    {5, 1, "PRINT INIT =", 0},
    {5, 50, "COLOR #1 =", 5},
    {5, 65, "COLOR #2 =", 6},
    {6, 1, "PRINT TOF  =", 0},
    {7, 1, "PRINT COMPRESSED =", 0},
    {7, 41, "PRINT NORMAL =", 0},
    {8, 1, "COLOR ON? = ", 7},
    {8, 20, "XAL BRAND PC? = ", 8},
    {10, 1, "PRINTER CONTROL CODES", 0, true},
    {11, 10, "PRINTER INITIALIZATION ________________________", 0},
    {12, 10, "PRINTER TOP OF FORM    ____________", 0},
    {13, 10, "NORMAL TO COMPRESSED   ____________________", 0},
    {14, 10, "COMPRESSED TO NORMAL   ____________________", 0},
    {19, 1, "COLOR SELECTION WITH COLOR ON", 0},
    {20, 10, "COLOR #1 (0-7) _", 0},
    {21, 10, "COLOR #2 (0-7) _", 0},
    {20, 41, "     COLOR ON (Y/N)? _", 0},
    {21, 41, " XAL BRAND PC (Y/N)? _", 0},
};

constexpr int kTallBlockStart = 1;
constexpr int kTallBlockStop = 31;

// Where the codes of entries 1 to 4 start: right after their labels. They are
// printed after all labels, so a long list runs over what stands to its right.
struct CodeList {
    int row;
    int column;
    int entry;
};

constexpr CodeList kCodeLists[] = {
    {5, 13, 1},
    {6, 13, 2},
    {7, 19, 3},
    {7, 55, 4},
};

struct HelpLine {
    int row;
    const char* text;
};

constexpr int kHelpColumn = 15;
constexpr HelpLine kHelpLines[] = {
    {16, "TYPE ASCII VALUE IN DECIMAL. IF MULTIPLE CODES ARE REQUIRED"},
    {17, "THEN SEPARATE WITH A SPACE. (ASCII 10 & 13 are invalid)"},
};
// The blanks that remove the help lines: columns 10 to 77.
constexpr int kHelpBlankColumn = 10;
constexpr int kHelpBlankCount = 68;

int half(int whole) { return roundToWhole(multiply(singleFromWhole(whole), kHalf)); }

}  // namespace

Bytes centerText(const Run& run, const Bytes& caption) {
    const int width = run.screen.width();
    const int length = static_cast<int>(caption.size());
    if (length > width) return caption;
    const int blanks = half(width) - half(length);
    return Bytes(static_cast<std::size_t>(blanks), ' ') + caption;
}

void drawHeader(Run& run, const Bytes& first, const Bytes& second, const Bytes& third) {
    TextScreen& screen = run.screen;
    screen.clearScreen();
    for (const Bytes* caption : {&first, &second, &third}) {
        screen.printText(centerText(run, *caption));
        screen.endLine();
    }
    screen.endLine();
    screen.locate(3, 2);
    screen.printText(kEscLabel);
    screen.endLine();
}

void drawConfigScreen(Run& run) {
    TextScreen& screen = run.screen;
    const ConfigRecord& record = run.state.record;
    drawHeader(run, kTitle, "", "");
    for (const Label& label : kLabels) {
        if (label.showsCursor)
            screen.setCursor({label.row, label.column, 1, kTallBlockStart, kTallBlockStop});
        else
            screen.locate(label.row, label.column);
        screen.printText(label.text);
        if (label.entry != 0) screen.printText(record.entry(label.entry));
        screen.endLine();
    }
    for (const CodeList& list : kCodeLists) {
        screen.locate(list.row, list.column);
        for (char code : record.entry(list.entry)) printNumber(screen, static_cast<std::uint8_t>(code));
    }
}

void showCodeHelp(Run& run) {
    for (const HelpLine& line : kHelpLines) {
        run.screen.locate(line.row, kHelpColumn);
        run.screen.printText(line.text);
        run.screen.endLine();
    }
}

void clearCodeHelp(Run& run) {
    for (const HelpLine& line : kHelpLines) {
        run.screen.locate(line.row, kHelpBlankColumn);
        run.screen.printBlanks(kHelpBlankCount);
    }
}

}  // namespace zr
