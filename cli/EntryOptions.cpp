#include "cli/EntryOptions.h"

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

}  // namespace zr
