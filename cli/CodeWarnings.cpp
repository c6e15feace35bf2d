#include "cli/CodeWarnings.h"

ZR_PLACEMENT(commands);

namespace zr {

std::vector<EntryWarning> warnOfCodes(const ConfigRecord& record, const ConfigRecord& written,
                                      const std::vector<int>& entries, LanguageChoice language, std::ostream& err) {
    std::vector<EntryWarning> warnings = codeWarnings(record, written, entries, language);
    for (const EntryWarning& warning : warnings) err << "zrconfig: " << warningLine(warning) << '\n';
    return warnings;
}

}  // namespace zr
