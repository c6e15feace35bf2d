#pragma once
// The test page of the printer codes: one print job that sends the four codes of a
// configuration as the main program sends them around a wide report, and says on
// the page what each code is, so that the user sees whether they make compressed
// print and a new page on the printer and in its PDF:
//
//   printer initialisation
//   the heading, the four codes in decimal and by name, and an 80-column ruler,
//     in normal print
//   normal to compressed, a 132-column ruler, compressed to normal
//   a line in normal print
//   top of form
//
// A code that cannot work as it is (config/CodeCheck.h) has its warning on the
// lines just below its own, indented, in lines of at most 80 columns.
//
// Lines end with CR LF, as the main program ends them. The text is ASCII.
#include <vector>

#include "config/CodeCheck.h"
#include "config/ConfigRecord.h"
#include "core/Bytes.h"

namespace zr {

struct TestPageSource {
    char drive = 'A';       // the data drive whose ZR.CNF holds the codes
    bool defaults = false;  // it could not be read: the codes are the defaults
};

Bytes printerTestPage(const ConfigRecord& record, const TestPageSource& source,
                      const std::vector<EntryWarning>& warnings = {});

// A ruler of that many columns: "....+....1....+....2", the tens digit at every
// tenth column, + at every fifth, full stops between.
Bytes columnRuler(int columns);

}  // namespace zr
