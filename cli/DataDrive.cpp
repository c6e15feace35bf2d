#include "cli/DataDrive.h"

#include "config/ConfigFile.h"
#include "text/MessageText.h"

ZR_PLACEMENT(commands);

namespace zr {

Bytes configFileOn(const DataDrive& drive) { return configfile::nameOn(drive.letter); }

std::string describeConfigFile(const DataDrive& drive) {
    // Escaped already, so that a line end in the directory's name stays in the line.
    const std::string where = drive.directory == "." ? "the current directory" : escapeControls(drive.directory);
    return configFileOn(drive) + " in " + where;
}

}  // namespace zr
