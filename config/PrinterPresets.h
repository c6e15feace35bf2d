#pragma once
// The printer codes of the printer languages that nearly every printer of the PC's
// first decade spoke, by a short name: the four code entries (printer
// initialisation, top of form, normal to compressed, compressed to normal) for each.
#include <array>
#include <string_view>

#include "config/Entries.h"

namespace zr {

// A preset sets the entries of printer codes, which are the first four.
inline constexpr int kPresetEntries = 4;

constexpr bool presetEntriesAreTheCodes() {
    for (int n = 1; n <= kEntryCount; ++n)
        if ((entryAt(n).kind == EntryKind::PrinterCodes) != (n <= kPresetEntries)) return false;
    return true;
}
static_assert(presetEntriesAreTheCodes(), "the printer codes are entries 1 to 4 of config/Entries.h");

struct PrinterPreset {
    std::string_view name;                               // as given after printer=
    std::array<std::string_view, kPresetEntries> codes;  // entries 1 to 4, in order
};

inline constexpr std::size_t kPrinterPresetCount = 4;

// In the order they are listed.
extern const std::array<PrinterPreset, kPrinterPresetCount> kPrinterPresets;

// The preset of that name (lower case, as listed), or nullptr.
const PrinterPreset* findPrinterPreset(std::string_view name);

}  // namespace zr
