#include "config/PrinterTestPage.h"

#include <string_view>

#include "config/CodeNames.h"
#include "config/ConfigFile.h"
#include "config/EntryText.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr int kNormalColumns = 80;
constexpr int kCompressedColumns = 132;

constexpr int kInit = kInitEntry;
constexpr int kTopOfForm = kTopOfFormEntry;
constexpr int kCompressed = kCompressedEntry;
constexpr int kNormal = kNormalEntry;

// The entries listed on the page, in the record's order, with what each does.
struct ListedCode {
    int entry;
    std::string_view role;
};

constexpr ListedCode kListed[] = {
    {kInit, "initialisation"},
    {kTopOfForm, "top of form"},
    {kCompressed, "normal to compressed"},
    {kNormal, "compressed to normal"},
};

// The text between the listing and the rulers, and after them.
constexpr std::string_view kBeforeRulers[] = {
    "",
    "The codes as the main program sends them: print-init first, print-compressed",
    "before the ruler of 132 columns, print-normal after it, print-tof at the end.",
    "The ruler of 80 columns in normal print:",
};
constexpr std::string_view kAfterRulers[] = {
    "Normal print again. Where print-compressed works, the ruler of 132 columns fits",
    "in the width of the one of 80; where print-tof works, the page ends here.",
};

constexpr std::size_t kCodeColumn = 18;  // where the role, and a warning, begin
constexpr std::size_t kNumbersColumn = 40;
constexpr std::size_t kPageColumns = 80;

void addLine(Bytes& job, std::string_view text) {
    job += text;
    job += "\r\n";
}

// "warning: " and the text, in lines of the page's width from the role's column,
// broken between words.
void addWarning(Bytes& job, const std::string& text) {
    const std::string indent(kCodeColumn, ' ');
    std::string line = indent + "warning:";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        // A sequence's name stays on one line with ESC: "ESC !".
        if (end != std::string::npos && text.compare(at, end - at, "ESC") == 0) end = text.find(' ', end + 1);
        if (end == std::string::npos) end = text.size();
        const std::string_view word = std::string_view(text).substr(at, end - at);
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kPageColumns) {
            addLine(job, line);
            line = indent;
        }
        if (line.size() > indent.size()) line += ' ';
        line += word;
        at = end + 1;
    }
    addLine(job, line);
}

// "print-init        initialisation        27 64 (ESC @)", or "none".
// Then its warning, where it has one.
void addListedLine(Bytes& job, const ListedCode& listed, const Bytes& codes,
                   const std::vector<EntryWarning>& warnings) {
    std::string line(entryAt(listed.entry).optionName);
    line.resize(kCodeColumn, ' ');
    line += listed.role;
    line.resize(kNumbersColumn, ' ');
    line += codes.empty() ? std::string("none") : codeNumbers(codes) + " (" + codeNames(codes) + ")";
    addLine(job, line);
    for (const EntryWarning& warning : warnings)
        if (warning.entry == listed.entry) addWarning(job, warning.text);
}

}  // namespace

Bytes columnRuler(int columns) {
    Bytes ruler;
    for (int column = 1; column <= columns; ++column) {
        if (column % 10 == 0)
            ruler += static_cast<char>('0' + column / 10 % 10);
        else
            ruler += column % 5 == 0 ? '+' : '.';
    }
    return ruler;
}

Bytes printerTestPage(const ConfigRecord& record, const TestPageSource& source,
                      const std::vector<EntryWarning>& warnings) {
    const std::string file = configfile::nameOn(source.drive);
    Bytes job = record.entry(kInit);
    addLine(job, source.defaults ? "zrconfig test page: the default printer codes (" + file + " cannot be read)"
                                 : "zrconfig test page: the printer codes of " + file);
    addLine(job, "");
    for (const ListedCode& listed : kListed) addListedLine(job, listed, record.entry(listed.entry), warnings);
    for (std::string_view text : kBeforeRulers) addLine(job, text);
    addLine(job, columnRuler(kNormalColumns));
    job += record.entry(kCompressed);
    addLine(job, columnRuler(kCompressedColumns));
    job += record.entry(kNormal);
    for (std::string_view text : kAfterRulers) addLine(job, text);
    job += record.entry(kTopOfForm);
    return job;
}

}  // namespace zr
