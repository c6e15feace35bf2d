#include "core/FileTable.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/AsciiCase.h"
#include "core/DriveFaultCodes.h"
#include "core/Failure.h"

namespace zr {

namespace {

constexpr std::uint8_t kEndOfData = 26;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::size_t kMaxLine = 255;
constexpr int kNoByte = -1;  // what nextByte answers at the end of data

using Record = std::array<std::uint8_t, kRecordSize>;

// "B:ZR.CNF" split into the drive number and the 11-character directory name
// (name and extension padded with blanks, no case conversion).
struct ParsedName {
    int driveNumber;
    std::string directoryName;
};

ParsedName parseFileName(const Bytes& fileName) {
    if (fileName.size() < 3 || fileName[1] != ':')
        throw std::invalid_argument("file name needs a drive letter and a colon: " + fileName);
    const char letter = ascii::upper(fileName[0]);
    if (letter < 'A' || letter > 'Z') throw std::invalid_argument("no such drive letter: " + fileName);

    const std::string name = fileName.substr(2);
    const auto dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos)
        throw std::invalid_argument("not an 8.3 file name: " + fileName);

    std::string directoryName = base + std::string(8 - base.size(), ' ') + ext +
                                std::string(3 - ext.size(), ' ');
    return {letter - 'A' + 1, directoryName};
}

// The name the drive set is asked for: the directory name without its padding.
std::string hostName(const std::string& directoryName) {
    auto trimmed = [](std::string part) {
        part.erase(part.find_last_not_of(' ') + 1);
        return part;
    };
    std::string base = trimmed(directoryName.substr(0, 8));
    std::string ext = trimmed(directoryName.substr(8, 3));
    return ext.empty() ? base : base + "." + ext;
}

[[noreturn]] void raiseDriveError(const DriveError& error) {
    throw Failure(failureCodeFor(error.fault()), 0, error.notice());
}

}  // namespace

struct FileTable::OpenFile {
    enum class Mode { Reading, Writing };

    int number = 0;
    Mode mode = Mode::Reading;
    int driveNumber = 0;        // 1 (A) to 26 (Z)
    std::string directoryName;  // 11 characters
    Record buffer{};            // all zero when the file is opened
    std::size_t count = 0;      // writing: bytes collected in the buffer
    std::size_t unconsumed = 0; // reading: buffer bytes not yet consumed
    bool endOfData = false;     // reading: byte 26 or the physical end was met
    bool endMarked = false;     // writing: closing has put the byte 26 already
    bool ended = false;         // writing: disk full ended the file
    std::uint32_t nextRecord = 0;
    std::uint32_t recordLimit = FileTable::kAnyLength;  // reading: records it may have

    std::unique_ptr<RecordReader> reader;
    // The replacement being written. It is thrown away whenever a write or the
    // commit fails, so that the old file never loses its content; the records
    // already written are kept here so that a later attempt can rebuild it.
    std::unique_ptr<RecordWriter> writer;
    std::vector<Record> written;

    char driveLetter() const { return static_cast<char>('A' + driveNumber - 1); }
    std::string name() const { return hostName(directoryName); }
};

namespace {

using OpenFile = FileTable::OpenFile;

// Record reading: the buffer is cleared, record r is asked for, and r goes up
// once the drive has answered. A failed read leaves r and the buffer's
// consumption as they were, so the next request asks for the same record. Data
// past the file's record limit makes the read fail as a device error, so that no
// file, however long, keeps the reader going.
void readRecord(OpenFile& file) {
    file.buffer.fill(0);
    std::size_t got = 0;
    try {
        got = file.reader->readRecord(file.nextRecord, file.buffer.data());
    } catch (const DriveError& error) {
        raiseDriveError(error);
    }
    if (got != 0 && file.nextRecord >= file.recordLimit) {
        file.buffer.fill(0);
        raiseFailure(FailureCode::DiskMediaError);
    }
    ++file.nextRecord;
    if (got == 0)
        file.endOfData = true;
    else
        file.unconsumed = kRecordSize;
}

// The next byte of a file open for reading, or kNoByte at the end of data. The
// byte 26 is never delivered; once the end of data is met it stays met.
int nextByte(OpenFile& file) {
    for (;;) {
        if (file.endOfData) return kNoByte;
        if (file.unconsumed == 0) {
            readRecord(file);
            continue;
        }
        std::uint8_t byte = file.buffer[kRecordSize - file.unconsumed];
        --file.unconsumed;
        if (byte == kEndOfData) {
            file.endOfData = true;
            return kNoByte;
        }
        return byte;
    }
}

// Gives back the byte nextByte has just delivered (it came from the buffer now
// held, so un-consuming it is enough).
void putBack(OpenFile& file) { ++file.unconsumed; }

void openWriter(DriveSet& drives, OpenFile& file) {
    try {
        file.writer = drives.createReplacement(file.driveLetter(), file.name());
    } catch (const DriveError& error) {
        raiseDriveError(error);
    }
}

// A new entry for the table: the file number must not be open, the name is parsed
// into its drive and directory name.
std::unique_ptr<OpenFile> newOpenFile(const std::map<int, std::unique_ptr<OpenFile>>& open, int number,
                                      OpenFile::Mode mode, const Bytes& fileName) {
    if (open.count(number) != 0) throw std::logic_error("file " + std::to_string(number) + " is open already");
    const ParsedName parsed = parseFileName(fileName);
    auto file = std::make_unique<OpenFile>();
    file->number = number;
    file->mode = mode;
    file->driveNumber = parsed.driveNumber;
    file->directoryName = parsed.directoryName;
    return file;
}

// The file of that number in that mode; the utility never asks for another.
OpenFile& fileIn(std::map<int, std::unique_ptr<OpenFile>>& open, int number, OpenFile::Mode mode) {
    auto it = open.find(number);
    if (it == open.end() || it->second->mode != mode)
        throw std::logic_error("file " + std::to_string(number) + " is not open for " +
                               (mode == OpenFile::Mode::Writing ? "writing" : "reading"));
    return *it->second;
}

[[noreturn]] void failWriting(OpenFile& f, const DriveError& error) {
    if (f.writer) f.writer->abandon();
    f.writer.reset();
    const FailureCode code = failureCodeFor(error.fault());
    if (code == FailureCode::DiskFull) f.ended = true;
    throw Failure(code, 0, error.notice());
}

// After a failed attempt the replacement is gone: a new one is created and
// given the records written before.
void ensureWriter(DriveSet& drives, OpenFile& f) {
    if (f.writer) return;
    try {
        f.writer = drives.createReplacement(f.driveLetter(), f.name());
    } catch (const DriveError& error) {
        // Making it again is part of this record write: a device error stays what
        // it is, any other refusal leaves no room to write, as a full disk does.
        switch (failureCodeFor(error.fault())) {
            case FailureCode::DiskWriteProtect:
            case FailureCode::DiskNotReady:
            case FailureCode::DiskMediaError:
                throw;
            default:
                throw DriveError(DriveFault::DiskFull, error.what(), error.notice());
        }
    }
    for (std::uint32_t n = 0; n < f.written.size(); ++n) f.writer->writeRecord(n, f.written[n].data());
}

// Record writing: the buffer goes out as record r. The collected bytes count as
// written only once the write succeeded; after a failure they are still in the
// buffer for the next attempt. Disk full ends the file: the replacement is
// thrown away and the file number is no longer open. After any other failure
// the file stays open for writing, and the old file is untouched either way.
void writeRecord(DriveSet& drives, OpenFile& f) {
    try {
        ensureWriter(drives, f);
        f.writer->writeRecord(f.nextRecord, f.buffer.data());
    } catch (const DriveError& error) {
        failWriting(f, error);
    }
    f.written.push_back(f.buffer);
    ++f.nextRecord;
    f.count = 0;
}

// The replacement takes the old file's place.
void commit(DriveSet& drives, OpenFile& f) {
    try {
        ensureWriter(drives, f);
        f.writer->commit();
    } catch (const DriveError& error) {
        failWriting(f, error);
    }
    f.writer.reset();
}

// Every byte value is stored unchanged; a full buffer is written first.
void putByte(DriveSet& drives, OpenFile& f, std::uint8_t byte) {
    if (f.count == kRecordSize) writeRecord(drives, f);
    f.buffer[f.count++] = byte;
}

}  // namespace

FileTable::FileTable(DriveSet& drives) : drives_(drives) {}

// Files still open when the table goes away are not saved: a replacement is
// thrown away, the old file stays.
FileTable::~FileTable() { discardAll(); }

bool FileTable::isOpen(int number) const { return open_.count(number) != 0; }

std::string FileTable::hostNameOf(const Bytes& fileName) const {
    try {
        const ParsedName parsed = parseFileName(fileName);
        return drives_.hostName(static_cast<char>('A' + parsed.driveNumber - 1), hostName(parsed.directoryName));
    } catch (const std::invalid_argument&) {
        return {};
    }
}

void FileTable::openForReading(int number, const Bytes& fileName, std::uint32_t recordLimit) {
    auto file = newOpenFile(open_, number, OpenFile::Mode::Reading, fileName);
    file->recordLimit = recordLimit;
    try {
        file->reader = drives_.openExisting(file->driveLetter(), file->name());
    } catch (const DriveError& error) {
        raiseDriveError(error);
    }
    OpenFile& entered = *file;
    open_[number] = std::move(file);
    // The first record is read at once; if that fails the file stays open.
    readRecord(entered);
}

void FileTable::openForWriting(int number, const Bytes& fileName) {
    auto file = newOpenFile(open_, number, OpenFile::Mode::Writing, fileName);
    // The old file is left alone: the new content goes to a replacement that
    // takes its place only when the file is closed.
    openWriter(drives_, *file);
    open_[number] = std::move(file);
}

Bytes FileTable::readLine(int number, Bytes* asWritten) {
    OpenFile& f = fileIn(open_, number, OpenFile::Mode::Reading);
    int byte = nextByte(f);
    if (byte == kNoByte) raiseFailure(FailureCode::InputPastEnd);

    Bytes line;
    bool afterLineFeed = false;  // the last stored byte was a 10
    if (asWritten) asWritten->clear();
    for (; byte != kNoByte; byte = nextByte(f)) {
        if (byte == 0) {  // neither stored nor counted
            if (asWritten) asWritten->push_back('\0');
            continue;
        }
        if (byte == kCarriageReturn && !afterLineFeed) {
            // The line ends; a 10 right after belongs to this line end, any
            // other byte starts the next line.
            int following = nextByte(f);
            if (following != kNoByte && following != kLineFeed) putBack(f);
            break;
        }
        line.push_back(static_cast<char>(byte));
        if (asWritten) asWritten->push_back(static_cast<char>(byte));
        afterLineFeed = byte == kLineFeed;
        if (line.size() == kMaxLine) break;  // the rest is the next line's
    }
    return line;
}

void FileTable::writeLine(int number, const Bytes& line) {
    OpenFile& f = fileIn(open_, number, OpenFile::Mode::Writing);
    try {
        for (std::size_t i = 0; i < line.size(); ++i) putByte(drives_, f, byteAt(line, i));
        putByte(drives_, f, kCarriageReturn);
        putByte(drives_, f, kLineFeed);
    } catch (const Failure&) {
        if (f.ended) open_.erase(number);
        throw;
    }
}

void FileTable::closeFile(int number) {
    auto it = open_.find(number);
    if (it == open_.end()) return;
    OpenFile& f = *it->second;
    if (f.mode == OpenFile::Mode::Writing) {
        try {
            // A retry after a failed close finds the 26 in place already.
            if (!f.endMarked) {
                putByte(drives_, f, kEndOfData);
                f.endMarked = true;
            }
            if (f.count > 0) writeRecord(drives_, f);
            commit(drives_, f);
        } catch (const Failure&) {
            if (f.ended) open_.erase(number);
            throw;
        }
    } else {
        f.reader->close();
    }
    open_.erase(number);
}

void FileTable::closeAllFiles() {
    while (!open_.empty()) closeFile(open_.begin()->first);
}

void FileTable::discardAll() noexcept {
    for (auto& [number, file] : open_) {
        if (file->writer) file->writer->abandon();
        if (file->reader) file->reader->close();
    }
    open_.clear();
}

}  // namespace zr
