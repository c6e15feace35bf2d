#pragma once
// An entry as text outside the screen: the value a script gives for it, and how
// it is shown on one line of output. Each kind of entry (config/Entries.h) has its
// rule for both. A value stores exactly what it says, or nothing: printer codes as
// printer manuals write them (config/CodeReader.h), never rounded, never read as 0
// where they are no number, and only codes that ZR.CNF keeps, no more than the
// entry holds; a colour or an answer as its field takes it.
#include <string>
#include <string_view>

#include "config/Entries.h"
#include "core/Bytes.h"

namespace zr {

// What a value given for an entry stores: the entry's bytes, or the reason why it
// stores nothing.
struct EntryValue {
    Bytes stored;
    std::string failure;  // empty when the value is accepted
};

// Printer codes are read by readCodes with the entry's most bytes. A colour is one
// digit 0 to 7, kept as its number text (" 3"); a letter is refused, although the
// screen takes it as colour 0. An answer is Y or N in either case.
EntryValue entryFromText(const Entry& entry, std::string_view value);

// How printer codes are shown: as decimal numbers, as the screen shows them, or in
// the names notation (config/CodeNames.h).
enum class CodeNotation { Numbers, Names };

// The entry as a line of output shows it: printer codes in the notation, a colour
// as its number without the sign blank, an answer as stored; whatever the file
// holds, the text stays on its one line (printableText). Every entry of a file that
// the screen or entryFromText wrote is shown as a value that entryFromText takes
// back to the same bytes, in either notation.
std::string entryText(const Entry& entry, const Bytes& stored, CodeNotation notation = CodeNotation::Numbers);

// Code bytes as decimal numbers separated by one blank ("27 64"); empty for none.
std::string codeNumbers(const Bytes& codes);

// The text with every byte that is no printable ASCII character, and the
// backslash, written as \xHH, so that it stays on one line of output.
std::string printableText(std::string_view bytes);

}  // namespace zr
