#include "cli/EntryOptions.h"

#include "config/PrinterPresets.h"

ZR_PLACEMENT(commands);

namespace zr {

int entryNamed(std::string_view optionName) {
    for (int n = 1; n <= kEntryCount; ++n)
        if (entryAt(n).optionName == optionName) return n;
    return 0;
}

std::string entryOptionNames() {
    std::string names;
    for (const Entry& entry : kEntries) {
        if (!names.empty()) names += ", ";
        names += entry.optionName;
    }
    return names;
}

std::string presetNames() {
    std::string names;
    for (const PrinterPreset& preset : kPrinterPresets) {
        if (!names.empty()) names += ", ";
        names += preset.name;
    }
    return names;
}

}  // namespace zr
