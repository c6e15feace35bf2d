#pragma once
// ZR.CNF on the data drive: where it is read and where it is written. The file is
// the record's entries as lines (each entry's bytes, then 13 10), the end-of-data
// byte 26, and zero bytes up to the end of its last 128-byte record; the file layer
// (core/FileTable.h) makes those bytes. Entries as the screen makes them fit in
// one record; a record that kept longer entries from a file written by other means
// takes as many records as they need. It is always file number 1 and is closed
// again within the stage that opened it.
#include <cstdint>

#include "config/ConfigRecord.h"
#include "core/Bytes.h"
#include "core/FileTable.h"

namespace zr::configfile {

inline constexpr int kFileNumber = 1;
inline constexpr const char* kName = "ZR.CNF";

// The file name on a drive: "B:ZR.CNF" for the letter B.
Bytes nameOn(char driveLetter);

// Closes file 1 when it is open; nothing happens otherwise.
void close(FileTable& files);

// The file is one record; loading reads at most this many. That is room for
// eight of the longest lines the file layer gives (255 bytes and a line end each:
// 17 records) with zero bytes between them. A file that would need more, such as
// one of endless zero bytes, cannot be read (72), and loading takes the defaults.
inline constexpr std::uint32_t kMostRecordsRead = 32;

// Opens the file for reading (the first record is read at once), then reads the
// eight entries into the record in order. Each can fail as the file layer does;
// the entries read before a failure stay in the record. asWritten, where given,
// receives the entries as the file holds them, with the zero bytes that reading
// skips in place.
void openForReading(FileTable& files, const Bytes& fileName);
void readEntries(FileTable& files, ConfigRecord& record, ConfigRecord* asWritten = nullptr);

// The location numbers of the steps of saving, which a failure carries to the
// save-failure report (shown there after LINE).
inline constexpr int kWritingLocation = 2400;  // opening the file for writing, or a line of it
inline constexpr int kClosingLocation = 2520;  // closing it after the last line

// Writes the record as the file, replacing the old one only when complete. A
// failure carries its location number: kWritingLocation while the file is opened
// or a line is written, kClosingLocation when it is closed.
void write(FileTable& files, const Bytes& fileName, const ConfigRecord& record);

}  // namespace zr::configfile
