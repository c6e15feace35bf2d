#pragma once
// The entries of the configuration record as the command line names them
// (config/Entries.h: the name of each for --print and --set).
#include <string>
#include <string_view>

#include "config/Entries.h"

namespace zr {

// The number (1 to 8) of the entry of that name (names are lower case, as the
// table has them), or 0 when there is none.
int entryNamed(std::string_view optionName);

// The names in the record's order, separated by ", ", for messages.
std::string entryOptionNames();

// The name --set takes besides the entries' names: printer=NAME sets the printer
// codes of a preset (config/PrinterPresets.h).
inline constexpr std::string_view kPrinterOptionName = "printer";

// The presets' names, separated by ", ", for messages.
std::string presetNames();

}  // namespace zr
