#include "config/StoredConfig.h"

#include "config/ConfigFile.h"
#include "config/Defaults.h"

ZR_PLACEMENT(commands);

namespace zr {

StoredConfig readStoredConfig(FileTable& files, const Bytes& fileName) {
    StoredConfig stored;
    configfile::close(files);
    try {
        configfile::openForReading(files, fileName);
        configfile::readEntries(files, stored.record, &stored.written);
    } catch (const Failure& failure) {
        // Whatever was read before the failure gives way to the defaults.
        configfile::close(files);
        stored.record = defaultRecord();
        stored.written = stored.record;
        stored.failure = failure;
        return stored;
    }
    configfile::close(files);
    return stored;
}

}  // namespace zr
