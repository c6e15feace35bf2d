#pragma once
// The eight entries of the configuration record, each described once, in the
// record's order: its name in the record, its name for --print and --set, its kind,
// the most characters a value of it is typed with, the most bytes it holds, and its
// default. Everything that
// goes through the entries (the file, the defaults, the screen's fields, --print and
// --set) walks this table; the screen's own table of places (screen/EntryFields.h)
// is checked against it when it is compiled. The rules by which a kind is read from
// text and shown are in config/EntryText.h.
#include <array>
#include <cstddef>
#include <string_view>

namespace zr {

enum class EntryKind {
    PrinterCodes,  // code bytes: on the screen typed as decimal numbers separated by
                   // blanks, on the command line also by name (config/CodeReader.h)
    Colour,        // the number text of a colour number (" 3")
    Answer,        // "Y" or "N"
};

struct Entry {
    std::string_view name;          // in the record ("printerInit")
    std::string_view optionName;    // for --print and --set ("print-init")
    EntryKind kind;
    int typedLength;                // the most characters its field takes
    int mostBytes;                  // the most bytes the field gives it, which the
                                    // main program relies on
    std::string_view defaultBytes;  // the built-in configuration
};

inline constexpr auto kEntries = std::to_array<Entry>({
    {"printerInit", "print-init", EntryKind::PrinterCodes, 24, 12, ""},
    {"printerTopOfForm", "print-tof", EntryKind::PrinterCodes, 12, 6, "\x0c"},
    {"normalToCompressed", "print-compressed", EntryKind::PrinterCodes, 20, 10, ""},
    {"compressedToNormal", "print-normal", EntryKind::PrinterCodes, 20, 10, ""},
    {"color1", "color1", EntryKind::Colour, 1, 2, " 7"},
    {"color2", "color2", EntryKind::Colour, 1, 2, " 0"},
    {"colorOn", "color-on", EntryKind::Answer, 1, 1, "N"},
    {"brandPc", "brand-pc", EntryKind::Answer, 1, 1, "Y"},
});

inline constexpr int kEntryCount = static_cast<int>(kEntries.size());

// The colour numbers an entry of kind Colour holds.
inline constexpr int kLowestColour = 0;
inline constexpr int kHighestColour = 7;

// The number (1 to 8, as the file and the screen count them) of the entry of that
// record name, or 0 when no entry has it. Tables that name entries check their
// names with it when they are compiled.
constexpr int entryNumber(std::string_view name) {
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

// Entry n, counted from 1.
constexpr const Entry& entryAt(int number) { return kEntries[static_cast<std::size_t>(number - 1)]; }

// The entries of printer codes, by what each does for the main program.
inline constexpr int kInitEntry = entryNumber("printerInit");
inline constexpr int kTopOfFormEntry = entryNumber("printerTopOfForm");
inline constexpr int kCompressedEntry = entryNumber("normalToCompressed");
inline constexpr int kNormalEntry = entryNumber("compressedToNormal");
static_assert(kInitEntry != 0 && kTopOfFormEntry != 0 && kCompressedEntry != 0 && kNormalEntry != 0,
              "the printer-code entries of the table");

}  // namespace zr
