#pragma once
// The configuration screen's part of each entry of config/Entries.h, in the same
// order, which is the order the fields are edited in: where the entry's input
// field stands (its length is the entry's typed length), where Ctrl+Left arrow
// leads from it, the help lines of the printer codes around it, and where the
// current codes are listed when the entry holds printer codes. The table is
// checked against the entry table when it is compiled: one row for every entry, in
// the entry table's order, so that an entry added there and not here (or the other
// way round) does not build.
#include <array>
#include <cstddef>
#include <string_view>

#include "config/Entries.h"
#include "screen/Field.h"

namespace zr {

struct EntryField {
    std::string_view entry;       // the entry's name in config/Entries.h
    int row;                      // the field's first character
    int column;
    std::string_view backTo;      // the entry whose field Ctrl+Left arrow leads to
    bool helpBeforeBack = false;  // Back shows the help lines before that field
    bool helpFirst = false;       // the field shows the help lines before it is edited
    bool clearsHelp = false;      // accepting the field removes the help lines
    int codesRow = 0;             // printer codes: where the screen lists the current
    int codesColumn = 0;          //   codes, right after their label
};

inline constexpr auto kEntryFields = std::to_array<EntryField>({
    {.entry = "printerInit", .row = 11, .column = 33, .backTo = "printerInit", .helpBeforeBack = true,
     .codesRow = 5, .codesColumn = 13},
    {.entry = "printerTopOfForm", .row = 12, .column = 33, .backTo = "printerInit", .helpBeforeBack = true,
     .codesRow = 6, .codesColumn = 13},
    {.entry = "normalToCompressed", .row = 13, .column = 33, .backTo = "printerTopOfForm",
     .codesRow = 7, .codesColumn = 19},
    {.entry = "compressedToNormal", .row = 14, .column = 33, .backTo = "normalToCompressed", .helpFirst = true,
     .clearsHelp = true, .codesRow = 7, .codesColumn = 55},
    {.entry = "color1", .row = 20, .column = 25, .backTo = "compressedToNormal"},
    {.entry = "color2", .row = 21, .column = 25, .backTo = "color1"},
    {.entry = "colorOn", .row = 20, .column = 62, .backTo = "color2"},
    {.entry = "brandPc", .row = 21, .column = 62, .backTo = "colorOn"},
});

// Ctrl+Left arrow at the confirmation leads to this field.
inline constexpr std::string_view kConfirmationBackTo = "color2";

// Every row stands for the entry of the entry table in the same place, leads back
// to an entry there, and lists the codes of a printer-code entry somewhere.
constexpr bool fieldsMatchEntries() {
    if (kEntryFields.size() != kEntries.size()) return false;
    for (std::size_t i = 0; i < kEntryFields.size(); ++i) {
        const EntryField& field = kEntryFields[i];
        if (field.entry != kEntries[i].name || entryNumber(field.backTo) == 0) return false;
        if (kEntries[i].kind == EntryKind::PrinterCodes && field.codesRow == 0) return false;
    }
    return entryNumber(kConfirmationBackTo) != 0;
}

static_assert(kEntryFields.size() == kEntries.size(), "one field for every entry of config/Entries.h");
static_assert(fieldsMatchEntries(), "the fields stand in the order of config/Entries.h and name its entries");

// Entry n's row (n counted from 1).
constexpr const EntryField& entryFieldAt(int number) { return kEntryFields[static_cast<std::size_t>(number - 1)]; }

// The field's length, row and column.
constexpr FieldSpec fieldSpecOf(int number) {
    return {entryAt(number).typedLength, entryFieldAt(number).row, entryFieldAt(number).column};
}

}  // namespace zr
