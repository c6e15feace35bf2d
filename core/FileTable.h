#pragma once
// The file layer: files addressed by number, read line by line and written line by
// line through one 128-byte record buffer each, with the end-of-data byte 26.
// Every operation completes or raises a Failure.
#include <cstdint>
#include <map>
#include <memory>

#include "core/Bytes.h"
#include "host/DriveSet.h"

namespace zr {

class FileTable {
public:
    explicit FileTable(DriveSet& drives);
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Reading a file never goes further than this many records (a file with more
    // data than that cannot be read: the record after the last one allowed fails as
    // a device error, 72, when the file holds data there).
    static constexpr std::uint32_t kAnyLength = UINT32_MAX;

    // fileName: drive letter, colon, 8.3 name ("B:ZR.CNF").
    void openForReading(int number, const Bytes& fileName, std::uint32_t recordLimit = kAnyLength);
    void openForWriting(int number, const Bytes& fileName);
    // A line without its line end and its zero bytes, which are skipped; asWritten,
    // where given, receives the line as the file holds it, the zero bytes in place.
    Bytes readLine(int number, Bytes* asWritten = nullptr);
    void writeLine(int number, const Bytes& line);
    void closeFile(int number);
    void closeAllFiles();
    // Drops every open file without writing anything more; a file being written is
    // abandoned, so the file it was to replace stays as it was.
    void discardAll() noexcept;
    bool isOpen(int number) const;
    // The host's name of the file ("B:ZR.CNF" -> "/home/u/finance/ZR.CNF"), for
    // messages; empty when the drive set cannot tell or the name is no file name.
    std::string hostNameOf(const Bytes& fileName) const;

    struct OpenFile;

private:
    DriveSet& drives_;
    std::map<int, std::unique_ptr<OpenFile>> open_;
};

}  // namespace zr
