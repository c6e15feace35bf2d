#pragma once
// The printer codes that cannot work as they are, said on standard error by the
// commands that read or change them (--print, --set, --test-print): one line for
// each entry, "zrconfig: print-normal: ESC ! is missing its parameter (1 byte)"
// (config/CodeCheck.h). They change no command's exit status.
#include <ostream>
#include <vector>

#include "config/CodeCheck.h"
#include "config/ConfigRecord.h"
#include "printer/Language.h"

namespace zr {

// The warnings of the entries among `entries` (record and written as for
// codeWarnings), each written on err; they are given back as well.
std::vector<EntryWarning> warnOfCodes(const ConfigRecord& record, const ConfigRecord& written,
                                      const std::vector<int>& entries, LanguageChoice language, std::ostream& err);

}  // namespace zr
