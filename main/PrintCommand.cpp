#include "main/PrintCommand.h"

#include "main/ExitStatus.h"
#include "main/Settings.h"
#include "main/StoredConfig.h"

namespace zr {

int printConfig(DriveSet& drives, const DataDrive& drive, std::ostream& out, std::ostream& err) {
    FileTable files(drives);
    const StoredConfig stored = readStoredConfig(files, configFileOn(drive));
    if (stored.failure)
        err << "zrconfig: cannot read " << describeConfigFile(drive) << ": " << describeFailure(*stored.failure)
            << "; printing the defaults\n";
    for (const Setting& setting : kSettings) out << setting.name << '=' << printedValue(setting, stored.record) << '\n';
    return stored.failure ? kExitPrintedDefaults : kExitDone;
}

}  // namespace zr
