#pragma once
// The eight entries of the configuration record under the names that --print shows
// and --set takes, with the rules by which a value given on the command line becomes
// the entry's bytes: the rules of the entry's field on the configuration screen.
#include <array>
#include <string>
#include <string_view>

#include "config/ConfigRecord.h"
#include "runtime/Bytes.h"

namespace zr {

enum class SettingKind { PrinterCodes, Colour, YesNo };

struct Setting {
    const char* name;
    int entry;  // 1 to 8
    SettingKind kind;
};

// In the record's order.
inline constexpr std::array<Setting, ConfigRecord::kEntries> kSettings{{
    {.name = "print-init", .entry = 1, .kind = SettingKind::PrinterCodes},
    {.name = "print-tof", .entry = 2, .kind = SettingKind::PrinterCodes},
    {.name = "print-compressed", .entry = 3, .kind = SettingKind::PrinterCodes},
    {.name = "print-normal", .entry = 4, .kind = SettingKind::PrinterCodes},
    {.name = "color1", .entry = 5, .kind = SettingKind::Colour},
    {.name = "color2", .entry = 6, .kind = SettingKind::Colour},
    {.name = "color-on", .entry = 7, .kind = SettingKind::YesNo},
    {.name = "brand-pc", .entry = 8, .kind = SettingKind::YesNo},
}};

// The setting of that name (names are lower case, as listed), or nullptr.
const Setting* findSetting(std::string_view name);

// The text with every byte that is no printable ASCII character, and the backslash,
// written as \xHH, so that it stays on one line of output.
std::string printableText(const Bytes& bytes);

// The names, separated by ", ", for messages.
std::string settingNames();

// The entry as --print shows it after "NAME=": printer codes as decimal numbers
// separated by one blank, a colour as its number without the sign blank, an answer
// as stored, each through printableText, so that every entry stays on its one line
// whatever the file holds.
std::string printedValue(const Setting& setting, const ConfigRecord& record);

// What a value given for the setting stores: the bytes of the entry, or, when the
// screen's field would not give them, the reason (and no bytes).
struct SettingValue {
    Bytes stored;
    std::string problem;  // empty when the value is accepted
};

// Printer codes are typed as in the field: printable characters, no more than the
// field takes, read by the number rules, 10 and 13 dropped, every other code a byte.
// A colour is one digit 0 to 7, kept as its number text (" 3"). An answer is Y or N
// in either case.
SettingValue storedValue(const Setting& setting, const std::string& value);

}  // namespace zr
