#include "cli/PrintersCommand.h"

#include <algorithm>
#include <string>

#include "config/CodeNames.h"
#include "config/Entries.h"
#include "config/PrinterPresets.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// The column the codes start in: after the longest name and two blanks.
std::size_t codesColumn() {
    std::size_t longest = 0;
    for (const PrinterPreset& preset : kPrinterPresets) longest = std::max(longest, preset.name.size());
    return longest + 2;
}

}  // namespace

void listPrinters(std::ostream& out) {
    const std::size_t column = codesColumn();
    for (const PrinterPreset& preset : kPrinterPresets) {
        std::string line(preset.name);
        line.resize(column, ' ');
        for (int n = 1; n <= kPresetEntries; ++n) {
            if (n > 1) line += "  ";
            line += entryAt(n).optionName;
            line += '=';
            line += codeNames(Bytes(preset.codes[static_cast<std::size_t>(n - 1)]));
        }
        out << line << '\n';
    }
}

}  // namespace zr
