#include "main/Settings.h"

#include <cstdio>

#include "config/PrinterCodes.h"
#include "config/YesNo.h"
#include "console/Keys.h"
#include "runtime/Failure.h"
#include "runtime/Numbers.h"
#include "screen/InputFields.h"

namespace zr {

namespace {

constexpr char kLowestPrintable = ' ';
constexpr char kHighestPrintable = '~';

bool isPrintable(char c) { return c >= kLowestPrintable && c <= kHighestPrintable; }

}  // namespace

std::string printableText(const Bytes& bytes) {
    std::string shown;
    for (char c : bytes) {
        if (isPrintable(c) && c != '\\') {
            shown.push_back(c);
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        shown += escape;
    }
    return shown;
}

namespace {

std::string codeNumbers(const Bytes& codes) {
    std::string numbers;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) numbers.push_back(' ');
        numbers += std::to_string(byteAt(codes, i));
    }
    return numbers;
}

// The number text of a colour starts with its sign place, a blank for 0 to 7.
Bytes withoutSignBlank(const Bytes& text) { return !text.empty() && text[0] == ' ' ? text.substr(1) : text; }

int fieldLength(const Setting& setting) {
    return kInputFields[static_cast<std::size_t>(setting.entry - 1)].length;
}

SettingValue printerCodes(const Setting& setting, const std::string& value) {
    for (char c : value)
        if (!isPrintable(c)) return {{}, "only printable characters can be typed into the field"};
    const int length = fieldLength(setting);
    if (static_cast<int>(value.size()) > length)
        return {{}, "the field takes at most " + std::to_string(length) + " characters"};
    try {
        return {codesFromText(value), {}};
    } catch (const Failure&) {
        return {{}, "every code must be a number from 0 to 255"};
    }
}

SettingValue colour(const std::string& value) {
    if (value.size() != 1 || value[0] < '0' || value[0] > '7') return {{}, "a colour is one digit from 0 to 7"};
    return {numberText(value[0] - '0'), {}};
}

// One letter, upper-cased as the keyboard does it.
SettingValue yesNo(const std::string& value) {
    const Bytes typed = value.size() == 1 ? oneByte(keys::upperCase(byteAt(value, 0))) : Bytes();
    if (typed == answer::kYes || typed == answer::kNo) return {typed, {}};
    return {{}, "the answer is Y or N"};
}

}  // namespace

const Setting* findSetting(std::string_view name) {
    for (const Setting& setting : kSettings)
        if (name == setting.name) return &setting;
    return nullptr;
}

std::string settingNames() {
    std::string names;
    for (const Setting& setting : kSettings) {
        if (!names.empty()) names += ", ";
        names += setting.name;
    }
    return names;
}

std::string printedValue(const Setting& setting, const ConfigRecord& record) {
    const Bytes& entry = record.entry(setting.entry);
    switch (setting.kind) {
    case SettingKind::PrinterCodes:
        return codeNumbers(entry);
    case SettingKind::Colour:
        return printableText(withoutSignBlank(entry));
    case SettingKind::YesNo:
        return printableText(entry);
    }
    return printableText(entry);
}

SettingValue storedValue(const Setting& setting, const std::string& value) {
    switch (setting.kind) {
    case SettingKind::PrinterCodes:
        return printerCodes(setting, value);
    case SettingKind::Colour:
        return colour(value);
    case SettingKind::YesNo:
        return yesNo(value);
    }
    return {{}, "unknown kind of setting"};
}

}  // namespace zr
