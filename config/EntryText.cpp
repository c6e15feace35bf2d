#include "config/EntryText.h"

#include <cstdio>

#include "config/CodeNames.h"
#include "config/CodeReader.h"
#include "config/YesNo.h"
#include "text/AsciiCase.h"
#include "core/Numbers.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr char kLowestPrintable = ' ';
constexpr char kHighestPrintable = '~';

bool isPrintable(char c) { return c >= kLowestPrintable && c <= kHighestPrintable; }

EntryValue printerCodes(const Entry& entry, std::string_view value) {
    CodesRead read = readCodes(value, static_cast<std::size_t>(entry.mostBytes));
    return {std::move(read.codes), std::move(read.failure)};
}

EntryValue colour(std::string_view value) {
    if (value.size() != 1 || value[0] < '0' + kLowestColour || value[0] > '0' + kHighestColour)
        return {{}, "a colour is one digit from " + std::to_string(kLowestColour) + " to " +
                        std::to_string(kHighestColour)};
    return {numberText(value[0] - '0'), {}};
}

// One letter in either case.
EntryValue answerValue(std::string_view value) {
    const Bytes typed = value.size() == 1 ? Bytes(1, ascii::upper(value[0])) : Bytes();
    if (typed == answer::kYes || typed == answer::kNo) return {typed, {}};
    return {{}, "the answer is Y or N"};
}

// The number text of a colour starts with its sign place, a blank for 0 to 7.
std::string_view withoutSignBlank(std::string_view text) {
    return !text.empty() && text[0] == ' ' ? text.substr(1) : text;
}

}  // namespace

EntryValue entryFromText(const Entry& entry, std::string_view value) {
    switch (entry.kind) {
    case EntryKind::PrinterCodes:
        return printerCodes(entry, value);
    case EntryKind::Colour:
        return colour(value);
    case EntryKind::Answer:
        return answerValue(value);
    }
    return {{}, "unknown kind of entry"};
}

std::string entryText(const Entry& entry, const Bytes& stored, CodeNotation notation) {
    switch (entry.kind) {
    case EntryKind::PrinterCodes:
        return notation == CodeNotation::Names ? codeNames(stored) : codeNumbers(stored);
    case EntryKind::Colour:
        return printableText(withoutSignBlank(stored));
    case EntryKind::Answer:
        break;
    }
    return printableText(stored);
}

std::string codeNumbers(const Bytes& codes) {
    std::string numbers;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) numbers.push_back(' ');
        numbers += std::to_string(byteAt(codes, i));
    }
    return numbers;
}

std::string printableText(std::string_view bytes) {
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

}  // namespace zr
