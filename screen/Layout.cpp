#include "screen/Layout.h"

#include <initializer_list>
#include <string_view>

#include "core/Numbers.h"
#include "console/PrintNumber.h"
#include "screen/EntryFields.h"

namespace zr {

namespace {

constexpr const char* kTitle = "KESTRAVOLINDRUM SYSTEM CONFIGURATION";
constexpr const char* kEscLabel = " Esc to exit ";

// One half as a single-precision number: 2^23 * 2^-24.
constexpr SingleNumber kHalf{false, 1u << 23, -24};

// A label of the screen, with the entry (its name in config/Entries.h) whose text is
// printed right after it, where there is one. All of them end with a line end. One
// of them makes the cursor visible as a tall block in the same request that moves
// to it.
struct Label {
    int row;
    int column;
    const char* text;
    std::string_view entry = {};
    bool showsCursor = false;
};

// The labels in the order they are drawn.
constexpr Label kLabels[] = {
    {5, 1, "PRINT INIT ="},
    {5, 50, "COLOR #1 =", "color1"},
    {5, 65, "COLOR #2 =", "color2"},
    {6, 1, "PRINT TOF  ="},
    {7, 1, "PRINT COMPRESSED ="},
    {7, 41, "PRINT NORMAL ="},
    {8, 1, "COLOR ON? = ", "colorOn"},
    {8, 20, "XAL BRAND PC? = ", "brandPc"},
    {10, 1, "PRINTER CONTROL CODES", {}, true},
    {11, 10, "PRINTER INITIALIZATION ________________________"},
    {12, 10, "PRINTER TOP OF FORM    ____________"},
    {13, 10, "NORMAL TO COMPRESSED   ____________________"},
    {14, 10, "COMPRESSED TO NORMAL   ____________________"},
    {19, 1, "COLOR SELECTION WITH COLOR ON"},
    {20, 10, "COLOR #1 (0-7) _"},
    {21, 10, "COLOR #2 (0-7) _"},
    {20, 41, "     COLOR ON (Y/N)? _"},
    {21, 41, " XAL BRAND PC (Y/N)? _"},
};

// Every label that shows an entry names one of config/Entries.h.
constexpr bool labelsNameEntries() {
    for (const Label& label : kLabels)
        if (!label.entry.empty() && entryNumber(label.entry) == 0) return false;
    return true;
}
static_assert(labelsNameEntries(), "a label shows an entry of config/Entries.h");

constexpr int kTallBlockStart = 1;
constexpr int kTallBlockStop = 31;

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
        if (!label.entry.empty()) screen.printText(record.entry(entryNumber(label.entry)));
        screen.endLine();
    }
    // The codes are listed after all labels, so a long list runs over what stands to
    // its right.
    for (int n = 1; n <= kEntryCount; ++n) {
        if (entryAt(n).kind != EntryKind::PrinterCodes) continue;
        screen.locate(entryFieldAt(n).codesRow, entryFieldAt(n).codesColumn);
        for (char code : record.entry(n)) printNumber(screen, static_cast<std::uint8_t>(code));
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
