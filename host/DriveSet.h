#pragma once
// The file system as the configuration store sees it: for a drive letter and an 8.3
// name in the current directory of that drive, read an existing file by 128-byte
// records, or prepare a replacement for it that takes the old file's place only when
// it is committed. Device errors come back as DriveError, never as questions.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace zr {

constexpr std::size_t kRecordSize = 128;

enum class DriveFault {
    NoSuchFile,      // the file does not exist
    NotReady,        // the drive (its directory) is missing or cannot be opened
    WriteProtected,  // read-only medium, or no permission to create or write
    NoFreeEntry,     // no directory entry or file slot for a new file
    DiskFull,        // no space, quota or file-size limit while writing
    DeviceError,     // any other device error
};

class DriveError : public std::runtime_error {
public:
    explicit DriveError(DriveFault fault, const std::string& what = "drive error", std::string notice = {})
        : std::runtime_error(what), fault_(fault), notice_(std::move(notice)) {}
    DriveFault fault() const { return fault_; }
    // What the user is told beyond the fault where there is more to say (a link that
    // was not followed, and why), for messages; empty otherwise.
    const std::string& notice() const { return notice_; }

private:
    DriveFault fault_;
    std::string notice_;
};

class RecordReader {
public:
    virtual ~RecordReader() = default;
    // Reads record n into buffer (kRecordSize bytes); returns how many bytes the
    // file holds there (0 when the file has no record n, less than kRecordSize for
    // a short last record). Throws DriveError.
    virtual std::size_t readRecord(std::uint32_t n, std::uint8_t* buffer) = 0;
    virtual void close() noexcept = 0;
};

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Writes kRecordSize bytes as record n of the replacement. Throws DriveError.
    virtual void writeRecord(std::uint32_t n, const std::uint8_t* buffer) = 0;
    // Flushes the replacement to the medium and puts it in the place of the old
    // file in one step. Throws DriveError; after a failure the old file is intact
    // and the writer may be committed again or abandoned.
    virtual void commit() = 0;
    // Throws the replacement away; the old file stays as it was.
    virtual void abandon() noexcept = 0;
};

class DriveSet {
public:
    virtual ~DriveSet() = default;
    // drive: 'A'..'Z'; name: "NAME.EXT" as given (matched without regard to case).
    virtual std::unique_ptr<RecordReader> openExisting(char drive, const std::string& name) = 0;
    virtual std::unique_ptr<RecordWriter> createReplacement(char drive, const std::string& name) = 0;
    // The host's name of the file (its directory and name as the host spells
    // them), for messages to the user; empty where the drive set has none.
    virtual std::string hostName(char /*drive*/, const std::string& /*name*/) const { return {}; }
};

}  // namespace zr
