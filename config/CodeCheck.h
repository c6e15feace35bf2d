#pragma once
// The printer codes of the entries checked against the printer's language, before
// they reach paper: a code that ends inside a sequence needing more bytes (ESC !
// without its parameter, PCL's ESC &k2 without its final letter) makes the printer
// take them from the text printed after it; and a 0 that ZR.CNF holds never reaches
// the printer at all, since it is skipped when the file is read.
#include <string>
#include <vector>

#include "config/ConfigRecord.h"
#include "core/Bytes.h"
#include "printer/Language.h"

namespace zr {

// The language the printer codes of a record speak: the one chosen, or by their
// bytes, as a job that sends them (print-init first) would be read.
PrinterLanguage codesLanguage(const ConfigRecord& record, LanguageChoice choice);

// What keeps the codes of one entry from working, in one line, or nothing when
// nothing does. `written` is the entry as ZR.CNF holds it, its zero bytes in place:
//   ESC ! is missing its parameter (1 byte)
//   the 0 of ESC C 0 11 is skipped when ZR.CNF is read; instead use ESC C 66 (...)
// Where both come, the sequence the codes end inside is named first, then each 0.
std::string codeWarning(const Bytes& written, PrinterLanguage language);

struct EntryWarning {
    int entry;  // 1 to 8
    std::string text;

    bool operator==(const EntryWarning&) const = default;
};

// The warnings of the entries of printer codes among `entries` (others are passed
// over), in that order: `record` as it reaches the printer, `written` as ZR.CNF
// holds it.
std::vector<EntryWarning> codeWarnings(const ConfigRecord& record, const ConfigRecord& written,
                                       const std::vector<int>& entries, LanguageChoice choice);

// The line on standard error without the program's name: "print-normal: ESC ! ...".
std::string warningLine(const EntryWarning& warning);

}  // namespace zr
