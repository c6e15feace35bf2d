// Writing a file: the exact bytes of a saved configuration, what reads back, and
// what a failed save leaves behind. A failed save never touches the old file,
// and a close that failed on a drive fault writes the whole content once the
// drive is back.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "core/FileTable.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/Failures.h"
#include "tests/doubles/MemoryDrives.h"

namespace zr::test {
namespace {

using namespace std::string_literals;
using Call = MemoryDrives::Call;

// Runs a FileTable over in-memory drives and checks both the bytes that reach the drive and the
// state left behind. Lines gather in a 128-byte buffer that goes out when full or at closing, and
// the new content takes the old file's place only at the commit. The failure tests arm a fault
// with failNext before the call that should meet it, then look at isOpen, the old file and
// openReplacements. A drive fault keeps the content for another close, while a full disk ends the
// file.
const std::string kFileName = "B:ZR.CNF";
const Entries& kDefaults = kDefaultEntries;
// Eight entries of 12 characters in all: with 13 10 after each that is 28 bytes, and the end mark
// makes 29. The content fits one 128-byte record, so no write happens before closing.
const Entries kEdited = {"\x1b@", "\x0c", "\x1b\x0f", "\x12", " 3", " 5", "Y", "N"};

// The first close frees number 1 if a test left it open and otherwise does nothing. The last close
// is what sends the content to the drive.
void save(FileTable& files, const Entries& entries) {
    files.closeFile(1);
    files.openForWriting(1, kFileName);
    for (const auto& e : entries) files.writeLine(1, e);
    files.closeFile(1);
}

std::vector<std::string> load(FileTable& files) {
    files.closeFile(1);
    files.openForReading(1, kFileName);
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i) lines.push_back(files.readLine(1));
    files.closeFile(1);
    return lines;
}

class FileTableWrite : public ::testing::Test {
protected:
    MemoryDrives drives;
    FileTable files{drives};
};

TEST_F(FileTableWrite, DefaultRecordIsExactly128Bytes) {
    save(files, kDefaults);
    ASSERT_TRUE(drives.file('B', "ZR.CNF"));
    EXPECT_EQ(*drives.file('B', "ZR.CNF"), defaultConfigFile());
    EXPECT_EQ(configFileOf(kDefaults), defaultConfigFile());
    // One record write per save, and nothing reaches the drive before closing.
    EXPECT_EQ(drives.calls(), (std::vector<std::string>{"create B:ZR.CNF", "write 0", "commit"}));
    EXPECT_FALSE(files.isOpen(1));
}

TEST_F(FileTableWrite, SavedEntriesReadBackUnchanged) {
    save(files, kEdited);
    EXPECT_EQ(*drives.file('B', "ZR.CNF"), configFileOf(kEdited));
    EXPECT_EQ(load(files), std::vector<std::string>(kEdited.begin(), kEdited.end()));
}

TEST_F(FileTableWrite, ByteZeroIsWrittenButNotReadBack) {
    auto entries = kDefaults;
    // The s suffix keeps the zero byte; as a plain C string the entry would end before it.
    entries[0] = "\x1b\0@"s;
    save(files, entries);
    EXPECT_EQ(drives.file('B', "ZR.CNF")->substr(0, 5), "\x1b\0@\r\n"s);
    EXPECT_EQ(load(files)[0], "\x1b@");
}

TEST_F(FileTableWrite, Byte26IsWrittenButCutsTheFileOnReading) {
    auto entries = kDefaults;
    entries[2] = "\x1b\x1a!";
    save(files, entries);
    // Entry 0 is empty by default (2 bytes with its line end) and entry 1 is one character (3
    // bytes), so entry 2 starts at 5.
    EXPECT_EQ(drives.file('B', "ZR.CNF")->substr(5, 5), "\x1b\x1a!\r\n");
    files.openForReading(1, kFileName);
    EXPECT_EQ(files.readLine(1), "");
    EXPECT_EQ(files.readLine(1), "\x0c");
    // Byte 26 ends the reading in the middle of entry 2: the part before it still comes back as a
    // line, and only the next read fails.
    EXPECT_EQ(files.readLine(1), "\x1b");
    EXPECT_EQ(failureOf([&] { files.readLine(1); }), FailureCode::InputPastEnd);
    EXPECT_TRUE(files.isOpen(1));
}

TEST_F(FileTableWrite, ClosingANumberNotOpenDoesNothing) {
    files.closeFile(1);
    files.closeAllFiles();
    EXPECT_TRUE(drives.calls().empty());
}

TEST_F(FileTableWrite, CloseAllFilesSavesTheOpenFile) {
    files.openForWriting(1, kFileName);
    for (const auto& e : kDefaults) files.writeLine(1, e);
    files.closeAllFiles();
    EXPECT_FALSE(files.isOpen(1));
    EXPECT_EQ(*drives.file('B', "ZR.CNF"), defaultConfigFile());
}

TEST_F(FileTableWrite, LongContentFillsWholeRecordsAndTheLastKeepsOlderBufferBytes) {
    std::string line;
    for (int i = 0; i < 200; ++i) line.push_back(static_cast<char>('A' + i % 50));
    files.openForWriting(1, kFileName);
    files.writeLine(1, line);
    EXPECT_EQ(drives.count("write"), 1);  // record 0 went out when the buffer was full
    files.closeFile(1);
    // Record 1: the rest of the line, 13 10 26, then what record 0 left in the buffer.
    const std::string expected = line.substr(0, 128) + line.substr(128) + "\r\n\x1a" + line.substr(75, 53);
    // 72 bytes of the line and 3 closing bytes fill places 0 to 74 of record 1; the other 53 are
    // places 75 to 127 of record 0.
    EXPECT_EQ(*drives.file('B', "ZR.CNF"), expected);
}

// --- a failed save leaves the old file -------------------------------------

class FailedSave : public FileTableWrite {
protected:
    void SetUp() override { drives.put('B', "ZR.CNF", defaultConfigFile()); }
    // Besides the unchanged old bytes, no half-made replacement may stay open after a failure.
    void expectOldFileAndNoReplacement() {
        EXPECT_EQ(drives.file('B', "ZR.CNF"), defaultConfigFile());
        EXPECT_EQ(drives.openReplacements(), 0);
    }
};

TEST_F(FailedSave, OpeningRefusedLeavesTheOldFile) {
    struct Case {
        DriveFault fault;
        FailureCode code;
    };
    for (Case c : {Case{DriveFault::WriteProtected, FailureCode::DiskWriteProtect},
                   Case{DriveFault::NoFreeEntry, FailureCode::TooManyFiles},
                   Case{DriveFault::NotReady, FailureCode::DiskNotReady},
                   Case{DriveFault::DeviceError, FailureCode::DiskMediaError}}) {
        // The refused open uses up the fault and leaves number 1 free, so the next case can open
        // it again.
        drives.failNext(Call::Create, c.fault);
        EXPECT_EQ(failureOf([&] { files.openForWriting(1, kFileName); }), c.code);
        EXPECT_FALSE(files.isOpen(1));
        expectOldFileAndNoReplacement();
    }
}

TEST_F(FailedSave, DiskFullAtCloseIs61AndLeavesTheOldFile) {
    // A full disk at the commit comes after the record was written, yet has the same result: the
    // content is given up and number 1 is free for the next round.
    for (Call at : {Call::Write, Call::Commit}) {
        drives.failNext(at, DriveFault::DiskFull);
        files.openForWriting(1, kFileName);
        for (const auto& e : kEdited) files.writeLine(1, e);  // nothing is written yet
        EXPECT_EQ(failureOf([&] { files.closeFile(1); }), FailureCode::DiskFull);
        EXPECT_FALSE(files.isOpen(1));
        expectOldFileAndNoReplacement();
        files.closeAllFiles();  // nothing left to close
        EXPECT_EQ(drives.file('B', "ZR.CNF"), defaultConfigFile());
    }
}

TEST_F(FailedSave, DriveFaultAtCloseKeepsTheContentForTheNextClose) {
    struct Case {
        DriveFault fault;
        FailureCode code;
    };
    for (Call at : {Call::Write, Call::Commit}) {
        for (Case c : {Case{DriveFault::WriteProtected, FailureCode::DiskWriteProtect},
                       Case{DriveFault::NotReady, FailureCode::DiskNotReady},
                       Case{DriveFault::DeviceError, FailureCode::DiskMediaError}}) {
            SCOPED_TRACE(static_cast<int>(c.code));
            MemoryDrives d;
            d.put('B', "ZR.CNF", defaultConfigFile());
            FileTable table(d);
            table.openForWriting(1, kFileName);
            for (const auto& e : kEdited) table.writeLine(1, e);
            // Two faults in a row: closeFile meets the first, closeAllFiles the second, and the
            // third close goes through.
            d.failNext(at, c.fault, 2);

            EXPECT_EQ(failureOf([&] { table.closeFile(1); }), c.code);
            EXPECT_TRUE(table.isOpen(1));
            EXPECT_EQ(d.file('B', "ZR.CNF"), defaultConfigFile());
            // The replacement is given up although the file stays open, so a further close has to
            // make it anew from the kept content.
            EXPECT_EQ(d.openReplacements(), 0);

            EXPECT_EQ(failureOf([&] { table.closeAllFiles(); }), c.code);  // still not ready
            EXPECT_TRUE(table.isOpen(1));
            EXPECT_EQ(d.file('B', "ZR.CNF"), defaultConfigFile());

            table.closeFile(1);  // the drive is back
            EXPECT_FALSE(table.isOpen(1));
            EXPECT_EQ(d.file('B', "ZR.CNF"), configFileOf(kEdited));
            EXPECT_EQ(d.openReplacements(), 0);
        }
    }
}

TEST_F(FailedSave, RetriedCloseRebuildsEarlierRecords) {
    std::string line(200, 'q');
    files.openForWriting(1, kFileName);
    files.writeLine(1, line);                                 // record 0 written
    drives.failNext(Call::Write, DriveFault::NotReady);       // record 1 at closing
    EXPECT_EQ(failureOf([&] { files.closeFile(1); }), FailureCode::DiskNotReady);
    expectOldFileAndNoReplacement();
    files.closeFile(1);
    // The failed close dropped the replacement that held record 0, so the retry must write both
    // records again: 200 + 3 + 53 = 256 bytes.
    EXPECT_EQ(*drives.file('B', "ZR.CNF"), line + "\r\n\x1a" + std::string(53, 'q'));
}

// A record write fails only as 61, 70, 71 or 72. When the retried close cannot
// make the replacement again (no free entry), the write is refused: the file is
// full, ends and is no longer open.
TEST_F(FailedSave, RetriedCloseRefusedIsDiskFullAndEndsTheFile) {
    for (DriveFault refusal : {DriveFault::NoFreeEntry, DriveFault::NoSuchFile}) {
        MemoryDrives d;
        d.put('B', "ZR.CNF", defaultConfigFile());
        FileTable table(d);
        table.openForWriting(1, kFileName);
        for (const auto& e : kEdited) table.writeLine(1, e);
        d.failNext(Call::Write, DriveFault::NotReady);
        EXPECT_EQ(failureOf([&] { table.closeFile(1); }), FailureCode::DiskNotReady);
        ASSERT_TRUE(table.isOpen(1));

        // The retry has to create the replacement again, and this refuses it. Unlike a drive
        // fault, the refusal ends the file.
        d.failNext(Call::Create, refusal);
        EXPECT_EQ(failureOf([&] { table.closeAllFiles(); }), FailureCode::DiskFull);
        EXPECT_FALSE(table.isOpen(1));
        EXPECT_EQ(d.file('B', "ZR.CNF"), defaultConfigFile());
        EXPECT_EQ(d.openReplacements(), 0);
        table.closeAllFiles();  // nothing left to close
        EXPECT_EQ(d.count("commit"), 0);
    }
}

TEST_F(FailedSave, DriveFaultInWriteLineKeepsTheFullBuffer) {
    const std::string line(130, 'w');
    files.openForWriting(1, kFileName);
    drives.failNext(Call::Write, DriveFault::NotReady);
    // The buffer fills at byte 128; writing it fails, and the rest of the line is not put.
    EXPECT_EQ(failureOf([&] { files.writeLine(1, line); }), FailureCode::DiskNotReady);
    EXPECT_TRUE(files.isOpen(1));
    files.closeFile(1);
    // Record 0 holds the 128 bytes kept from the failed write. The last 2 characters and the line
    // end were not put, so record 1 is byte 26 and 127 older bytes.
    EXPECT_EQ(*drives.file('B', "ZR.CNF"), std::string(128, 'w') + "\x1a" + std::string(127, 'w'));
}

TEST_F(FailedSave, DiskFullInWriteLineEndsTheFile) {
    files.openForWriting(1, kFileName);
    drives.failNext(Call::Write, DriveFault::DiskFull);
    // The write fails at byte 128, as with a drive fault, but a full disk ends the file at once,
    // with no close needed.
    EXPECT_EQ(failureOf([&] { files.writeLine(1, std::string(200, 'w')); }), FailureCode::DiskFull);
    EXPECT_FALSE(files.isOpen(1));
    expectOldFileAndNoReplacement();
}

TEST_F(FailedSave, DiscardingAfterAFailedCloseLeavesTheOldFile) {
    files.openForWriting(1, kFileName);
    for (const auto& e : kEdited) files.writeLine(1, e);
    drives.failNext(Call::Write, DriveFault::NotReady);
    EXPECT_EQ(failureOf([&] { files.closeFile(1); }), FailureCode::DiskNotReady);
    // Gives up the content that the failed close had kept; another closeFile here would have tried
    // to save it.
    files.discardAll();
    EXPECT_FALSE(files.isOpen(1));
    expectOldFileAndNoReplacement();
    EXPECT_EQ(drives.count("commit"), 0);
}

TEST_F(FailedSave, ATableGoingAwayWithAFileOpenForWritingSavesNothing) {
    {
        // The inner block destroys the table before the check. Destruction gives up the content,
        // where closeAllFiles would save it.
        FileTable table(drives);
        table.openForWriting(1, kFileName);
        for (const auto& e : kEdited) table.writeLine(1, e);
    }
    expectOldFileAndNoReplacement();
}

}  // namespace
}  // namespace zr::test
