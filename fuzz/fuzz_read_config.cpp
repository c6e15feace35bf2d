// Loading from arbitrary file bytes: B:ZR.CNF holds the input and after it zero
// bytes, as many records of them as the first byte says modulo 40 (so that files
// longer than loading reads come up), and eight lines are read through the file
// layer as loading reads them. Whatever the bytes, a line
// is at most 255 bytes and never holds a byte 0 or 26, a failure is one of the
// reading codes (a device error only for a file longer than loading reads), and
// after a failed read the file is still open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/ConfigFile.h"
#include "core/Failure.h"
#include "core/FileTable.h"
#include "tests/doubles/MemoryDrives.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string file(reinterpret_cast<const char*>(data), size);
    if (size > 0) file.append(data[0] % 40 * zr::kRecordSize, '\0');
    zr::test::MemoryDrives drives;
    drives.put('B', "ZR.CNF", file);
    zr::FileTable files(drives);
    files.closeFile(1);
    int linesRead = 0;
    try {
        zr::configfile::openForReading(files, "B:ZR.CNF");
        for (; linesRead < 8; ++linesRead) {
            const zr::Bytes line = files.readLine(1);
            check(line.size() <= 255);
            check(line.find('\0') == std::string::npos);
            check(line.find('\x1a') == std::string::npos);
        }
    } catch (const zr::Failure& failure) {
        // The memory drive has no faults here: only running out of input can fail, or
        // input beyond what loading reads.
        const bool tooLong = file.size() > zr::configfile::kMostRecordsRead * zr::kRecordSize;
        check(failure.code() == zr::FailureCode::InputPastEnd ||
              (tooLong && failure.code() == zr::FailureCode::DiskMediaError));
        check(files.isOpen(1));
    }
    // Consumed input never exceeds the file: a file of n bytes gives at most
    // n + 1 lines (the zeros after a file's physical end can make one empty line).
    check(static_cast<std::size_t>(linesRead) <= file.size() + 1);
    files.closeFile(1);
    check(!files.isOpen(1));
    return 0;
}
