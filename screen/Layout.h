#pragma once
// The configuration screen as it is drawn: the centred header with the Esc label,
// every label followed by the current value of the configuration record, the
// printer-code and colour blocks with the underscores of the input fields, and the
// two help lines that stand on rows 16 and 17 while printer codes are typed.
#include "core/Bytes.h"
#include "runstate/Run.h"

namespace zr {

// The caption preceded by the blanks that centre it on the screen's width; a
// caption wider than the screen is returned as it is.
Bytes centerText(const Run& run, const Bytes& caption);

// Clears the screen, prints the three captions centred on rows 1 to 3 and leaves
// row 4 empty, then shows " Esc to exit " from row 3, column 2.
void drawHeader(Run& run, const Bytes& first, const Bytes& second, const Bytes& third);

// The whole configuration screen with the values of the record; makes the cursor
// visible as a tall block.
void drawConfigScreen(Run& run);

// The two help lines of the printer codes, on rows 16 and 17.
void showCodeHelp(Run& run);
// Blanks columns 10 to 77 of rows 16 and 17.
void clearCodeHelp(Run& run);

}  // namespace zr
