#pragma once
// What the terminal's terminfo description says: its key sequences, handed to the
// decoder so that a terminal's own forms are understood even where they differ from
// the common ones, and the strings that set its modes. Needs the terminal set up
// (curses started).
#include <string>
#include <string_view>

#include "platform/terminal/KeyDecoder.h"

namespace zr {

void addTerminfoKeys(KeyDecoder& decoder);

// A terminfo string capability by name; empty when the terminal lacks it.
std::string terminfoString(const char* name);
// The capability without its padding ($<5>), which only tputs understands, ready to
// be written as it stands.
std::string withoutPadding(const std::string& capability);
// Writes the bytes to the terminal at once, past curses' own buffer; curses has
// sent what it buffered by then (after an update or endwin).
void writeToTerminal(std::string_view bytes);

}  // namespace zr
