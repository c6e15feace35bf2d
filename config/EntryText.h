#pragma once
// An entry as text outside the screen: the value a script gives for it, and how
// it is shown on one line of output. Each kind of entry (config/Entries.h) has its
// rule for both; a value is taken only where the entry's field on the screen would
// give the same bytes.
#include <string>
#include <string_view>

#include "config/Entries.h"
#include "runtime/Bytes.h"

namespace zr {

// What a value given for an entry stores: the entry's bytes, or, when the screen's
// field would not give them, the reason (and no bytes).
struct EntryValue {
    Bytes stored;
    std::string problem;  // empty when the value is accepted
};

// Printer codes are typed as in the field: printable characters, no more than the
// field takes, read by the number rules, 10 and 13 dropped, every other code a
// byte. A colour is one digit 0 to 7, kept as its number text (" 3"). An answer is
// Y or N in either case.
EntryValue entryFromText(const Entry& entry, std::string_view value);

// The entry as a line of output shows it: printer codes as decimal numbers
// separated by one blank, a colour as its number without the sign blank, an answer
// as stored; whatever the file holds, the text stays on its one line
// (printableText).
std::string entryText(const Entry& entry, const Bytes& stored);

// Code bytes as decimal numbers separated by one blank ("27 64"); empty for none.
std::string codeNumbers(const Bytes& codes);

// The text with every byte that is no printable ASCII character, and the
// backslash, written as \xHH, so that it stays on one line of output.
std::string printableText(std::string_view bytes);

}  // namespace zr
