#pragma once
// The printer codes of the printer languages that nearly every printer of the PC's
// first decade spoke, by a short name: the four code entries (printer
// initialisation, top of form, normal to compressed, compressed to normal) for each.
#include <array>
#include <string_view>

namespace zr {

struct PrinterPreset {
    std::string_view name;                  // as given after printer=
    std::array<std::string_view, 4> codes;  // entries 1 to 4, in the record's order
};

inline constexpr std::size_t kPrinterPresetCount = 4;

// In the order they are listed.
extern const std::array<PrinterPreset, kPrinterPresetCount> kPrinterPresets;

// The preset of that name (lower case, as listed), or nullptr.
const PrinterPreset* findPrinterPreset(std::string_view name);

}  // namespace zr
