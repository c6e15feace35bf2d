#include "cli/PrintCommand.h"

#include "cli/ExitStatus.h"
#include "config/EntryText.h"
#include "config/StoredConfig.h"

namespace zr {

int printConfig(DriveSet& drives, const DataDrive& drive, std::ostream& out, std::ostream& err) {
    FileTable files(drives);
    const StoredConfig stored = readStoredConfig(files, configFileOn(drive));
    if (stored.failure)
        err << "zrconfig: cannot read " << describeConfigFile(drive) << ": " << describeFailure(*stored.failure)
            << "; printing the defaults\n";
    for (int n = 1; n <= kEntryCount; ++n)
        out << entryAt(n).optionName << '=' << entryText(entryAt(n), stored.record.entry(n)) << '\n';
    return stored.failure ? kExitPrintedDefaults : kExitCommandDone;
}

}  // namespace zr
