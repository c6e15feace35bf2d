#include "config/Defaults.h"

namespace zr {

namespace {

void applyDefaults(ConfigRecord& record, bool printerCodes) {
    for (int n = 1; n <= kEntryCount; ++n)
        if ((entryAt(n).kind == EntryKind::PrinterCodes) == printerCodes) record.entry(n) = Bytes(entryAt(n).defaultBytes);
}

}  // namespace

void applyDefaultCodes(ConfigRecord& record) { applyDefaults(record, true); }

void applyDefaultSettings(ConfigRecord& record) { applyDefaults(record, false); }

ConfigRecord defaultRecord() {
    ConfigRecord record;
    applyDefaultCodes(record);
    applyDefaultSettings(record);
    return record;
}

}  // namespace zr
