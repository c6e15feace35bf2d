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

constexpr int kInit = entryNumber("printerInit");
constexpr int kTopOfForm = entryNumber("printerTopOfForm");
constexpr int kCompressed = entryNumber("normalToCompressed");
constexpr int kNormal = entryNumber("compressedToNormal");
static_assert(kInit && kTopOfForm && kCompressed && kNormal, "the printer-code entries of config/Entries.h");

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

void addLine(Bytes& job, std::string_view text) {
    job += text;
    job += "\r\n";
}

// "print-init        initialisation        27 64 (ESC @)", or "none".
void addListedLine(Bytes& job, const ListedCode& listed, const Bytes& codes) {
    std::string line(entryAt(listed.entry).optionName);
    line.resize(18, ' ');
    line += listed.role;
    line.resize(40, ' ');
    line += codes.empty() ? std::string("none") : codeNumbers(codes) + " (" + codeNames(codes) + ")";
    addLine(job, line);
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

Bytes printerTestPage(const ConfigRecord& record, const TestPageSource& source) {
    const std::string file = configfile::nameOn(source.drive);
    Bytes job = record.entry(kInit);
    addLine(job, source.defaults ? "zrconfig test page: the default printer codes (" + file + " cannot be read)"
                                 : "zrconfig test page: the printer codes of " + file);
    addLine(job, "");
    for (const ListedCode& listed : kListed) addListedLine(job, listed, record.entry(listed.entry));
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
