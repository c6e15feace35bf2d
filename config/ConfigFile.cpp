#include "config/ConfigFile.h"

#include "core/Failure.h"

namespace zr::configfile {

Bytes nameOn(char driveLetter) { return Bytes(1, driveLetter) + ":" + kName; }

void close(FileTable& files) { files.closeFile(kFileNumber); }

void openForReading(FileTable& files, const Bytes& fileName) {
    files.openForReading(kFileNumber, fileName, kMostRecordsRead);
}

void readEntries(FileTable& files, ConfigRecord& record, ConfigRecord* asWritten) {
    for (int n = 1; n <= kEntryCount; ++n)
        record.entry(n) = files.readLine(kFileNumber, asWritten ? &asWritten->entry(n) : nullptr);
}

void write(FileTable& files, const Bytes& fileName, const ConfigRecord& record) {
    atLocation(kWritingLocation, [&] {
        files.openForWriting(kFileNumber, fileName);
        for (const Bytes& entry : record.entries) files.writeLine(kFileNumber, entry);
    });
    atLocation(kClosingLocation, [&] { files.closeFile(kFileNumber); });
}

}  // namespace zr::configfile
