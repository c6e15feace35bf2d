#include "config/ConfigFile.h"

#include "runtime/Failure.h"
#include "runtime/Locations.h"

namespace zr::configfile {

Bytes nameOn(char driveLetter) { return Bytes(1, driveLetter) + ":" + kName; }

void close(FileTable& files) { files.closeFile(kFileNumber); }

void openForReading(FileTable& files, const Bytes& fileName) {
    files.openForReading(kFileNumber, fileName, kMostRecordsRead);
}

void readEntries(FileTable& files, ConfigRecord& record) {
    for (int entry = 1; entry <= ConfigRecord::kEntries; ++entry) record.entry(entry) = files.readLine(kFileNumber);
}

void write(FileTable& files, const Bytes& fileName, const ConfigRecord& record) {
    atLocation(location::kWriting, [&] {
        files.openForWriting(kFileNumber, fileName);
        for (int entry = 1; entry <= ConfigRecord::kEntries; ++entry) files.writeLine(kFileNumber, record.entry(entry));
    });
    atLocation(location::kClosing, [&] { files.closeFile(kFileNumber); });
}

}  // namespace zr::configfile
