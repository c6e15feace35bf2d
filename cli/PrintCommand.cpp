#include "cli/PrintCommand.h"

#include "cli/CodeWarnings.h"
#include "cli/ExitStatus.h"
#include "config/StoredConfig.h"

ZR_PLACEMENT(commands);

namespace zr {

int printConfig(DriveSet& drives, const DataDrive& drive, const std::vector<int>& entries, CodeNotation notation,
                LanguageChoice language, std::ostream& out, std::ostream& err) {
    FileTable files(drives);
    const StoredConfig stored = readStoredConfig(files, configFileOn(drive));
    if (stored.failure)
        err << "zrconfig: cannot read " << describeConfigFile(drive) << ": " << failureText(*stored.failure)
            << "; printing the defaults\n";
    std::vector<int> printed = entries;
    if (printed.empty())
        for (int n = 1; n <= kEntryCount; ++n) printed.push_back(n);
    for (int n : printed)
        out << entryAt(n).optionName << '=' << entryText(entryAt(n), stored.record.entry(n), notation) << '\n';
    warnOfCodes(stored.record, stored.written, printed, language, err);
    return stored.failure ? kExitPrintedDefaults : kExitCommandDone;
}

}  // namespace zr
