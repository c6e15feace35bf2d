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

// A label of the screen. Each entry of config/Entries.h has two: the one its
// current value is shown after (`shows`: colours and answers are printed right
// after it, printer codes are listed there after all labels), and the one of its
// input field (`field`), whose underscores are the field. All labels end with a
// line end. One of them makes the cursor visible as a tall block in the same
// request that moves to it.
struct Label {
    int row;
    int column;
    std::string_view text;
    std::string_view shows = {};  // the entry whose value follows the label
    std::string_view field = {};  // the entry whose input field the label holds
    bool showsCursor = false;
};

// The labels in the order they are drawn.
constexpr Label kLabels[] = {
    {.row = 5, .column = 1, .text = "PRINT INIT =", .shows = "printerInit"},
    {.row = 5, .column = 50, .text = "COLOR #1 =", .shows = "color1"},
    {.row = 5, .column = 65, .text = "COLOR #2 =", .shows = "color2"},
    {.row = 6, .column = 1, .text = "PRINT TOF  =", .shows = "printerTopOfForm"},
    {.row = 7, .column = 1, .text = "PRINT COMPRESSED =", .shows = "normalToCompressed"},
    {.row = 7, .column = 41, .text = "PRINT NORMAL =", .shows = "compressedToNormal"},
    {.row = 8, .column = 1, .text = "COLOR ON? = ", .shows = "colorOn"},
    {.row = 8, .column = 20, .text = "XAL BRAND PC? = ", .shows = "brandPc"},
    {.row = 10, .column = 1, .text = "PRINTER CONTROL CODES", .showsCursor = true},
    {.row = 11, .column = 10, .text = "PRINTER INITIALIZATION ________________________", .field = "printerInit"},
    {.row = 12, .column = 10, .text = "PRINTER TOP OF FORM    ____________", .field = "printerTopOfForm"},
    {.row = 13, .column = 10, .text = "NORMAL TO COMPRESSED   ____________________", .field = "normalToCompressed"},
    {.row = 14, .column = 10, .text = "COMPRESSED TO NORMAL   ____________________", .field = "compressedToNormal"},
    {.row = 19, .column = 1, .text = "COLOR SELECTION WITH COLOR ON"},
    {.row = 20, .column = 10, .text = "COLOR #1 (0-7) _", .field = "color1"},
    {.row = 21, .column = 10, .text = "COLOR #2 (0-7) _", .field = "color2"},
    {.row = 20, .column = 41, .text = "     COLOR ON (Y/N)? _", .field = "colorOn"},
    {.row = 21, .column = 41, .text = " XAL BRAND PC (Y/N)? _", .field = "brandPc"},
};

// Whether the label shows entry n where the screen's table puts it: the codes of a
// printer-code entry listed right after it.
constexpr bool showsInPlace(const Label& label, int n) {
    if (entryAt(n).kind != EntryKind::PrinterCodes) return true;
    const EntryField& field = entryFieldAt(n);
    return field.codesRow == label.row && field.codesColumn == label.column + static_cast<int>(label.text.size());
}

// Whether the label's underscores are entry n's field: at its row and column,
// as many as it is long, and last on the label.
constexpr bool holdsField(const Label& label, int n) {
    const FieldSpec place = fieldSpecOf(n);
    const std::size_t start = label.text.find('_');
    return label.row == place.row && start != std::string_view::npos &&
           label.column + static_cast<int>(start) == place.column &&
           label.text.size() - start == static_cast<std::size_t>(place.length) &&
           label.text.find_first_not_of('_', start) == std::string_view::npos;
}

// Every entry of config/Entries.h has exactly one label of each kind, in place,
// and every label that names an entry names one of the table.
constexpr bool labelsMatchEntries() {
    for (const Label& label : kLabels)
        if ((!label.shows.empty() && entryNumber(label.shows) == 0) ||
            (!label.field.empty() && entryNumber(label.field) == 0))
            return false;
    for (int n = 1; n <= kEntryCount; ++n) {
        int shown = 0;
        int fields = 0;
        for (const Label& label : kLabels) {
            if (entryNumber(label.shows) == n && showsInPlace(label, n)) ++shown;
            if (entryNumber(label.field) == n && holdsField(label, n)) ++fields;
        }
        if (shown != 1 || fields != 1) return false;
    }
    return true;
}
static_assert(labelsMatchEntries(), "each entry of config/Entries.h has its label and its field's label, in place");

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
        screen.printText(Bytes(label.text));
        const int shown = entryNumber(label.shows);
        if (shown != 0 && entryAt(shown).kind != EntryKind::PrinterCodes) screen.printText(record.entry(shown));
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
