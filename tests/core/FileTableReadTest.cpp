// Reading a file line by line: the lines that given file bytes give, and how the
// file stands after input past end and after drive faults.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

const std::string kFileName = "B:ZR.CNF";

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// Opens the bytes as B:ZR.CNF and reads lines until input past end; gives the
// lines read. Checks on the way that input past end leaves the file open and
// keeps failing the same way.
std::vector<std::string> linesOf(const std::string& content) {
    MemoryDrives drives;
    drives.put('B', "ZR.CNF", content);
    FileTable files(drives);
    files.openForReading(1, kFileName);
    std::vector<std::string> lines;
    // The bound turns a reader that never reports the end into a failed test instead of an endless
    // loop.
    for (int guard = 0; guard < 100; ++guard) {
        try {
            lines.push_back(files.readLine(1));
        } catch (const Failure& failure) {
            // EXPECT rather than ASSERT in this function: a failing ASSERT returns without a
            // value, which does not compile where lines have to be returned.
            EXPECT_EQ(failure.code(), FailureCode::InputPastEnd);
            EXPECT_TRUE(files.isOpen(1));
            try {
                files.readLine(1);
                ADD_FAILURE() << "a read after input past end gave a line";
            } catch (const Failure& again) {
                EXPECT_EQ(again.code(), FailureCode::InputPastEnd);
            }
            EXPECT_TRUE(files.isOpen(1));
            files.closeFile(1);
            EXPECT_FALSE(files.isOpen(1));
            return lines;
        }
    }
    ADD_FAILURE() << "input past end never came";
    return lines;
}

// File bytes and the full list of lines they give. An empty list means that the first read already
// fails with input past end.
struct ReadCase {
    const char* what;
    std::string content;
    std::vector<std::string> lines;  // then input past end
};

// Records as the store writes them: the bytes, 26, zeros up to a whole record.
std::string record(const std::string& data) {
    // The 26 is added before rounding up, so it always has room: 3 bytes of data become 4 and then
    // 128, 127 bytes become exactly 128 with no zeros, and 128 bytes become 129 and then 256.
    std::string r = data + "\x1a";
    r.resize((r.size() + 127) / 128 * 128, '\0');
    return r;
}

// The letters run on in a cycle, so a split at the wrong place changes the text: the first 255
// bytes end in u and the rest starts with v.
const std::string k300 = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}();

// A 13 ends a line and takes one 10 after it along, but a 13 that follows a stored 10 is data,
// even with a skipped 0 between them. Without a 26 the zeros that fill the last record count as
// file content: "AB\r\n" is followed by 124 of them, which are skipped but still make one empty
// line, while a file of exactly 128 bytes has none and gives no such line. Literals with \0 inside
// need the s suffix to keep their full length, and "\x1a" is closed before B because B would be
// read as another hexadecimal digit.
const std::vector<ReadCase> kReadCases = {
    {"the default record",
     record("\r\n\x0c\r\n\r\n\r\n 7\r\n 0\r\nN\r\nY\r\n"),
     {kDefaultEntries.begin(), kDefaultEntries.end()}},
    {"empty file", "", {}},
    {"end of data at once", record(""), {}},
    {"13 10 ends a line", record("A\r\nB\r\n"), {"A", "B"}},
    {"byte 0 is skipped", record("A\0B\0\r\n"s), {"AB"}},
    {"13 then another byte: that byte starts the next line", record("A\rX\r\n"), {"A", "X"}},
    {"13 10 10: the second 10 begins the next line", record("A\r\n\nB\r\n"), {"A", "\nB"}},
    {"lines ending with 10 alone are one line", record("A\nB\nC\r\nD\r\n"), {"A\nB\nC", "D"}},
    {"a 13 after stored 10s is data", record("A\n\n\rB\rC\r\n"), {"A\n\n\rB", "C"}},
    {"a 13 after 10 and a skipped 0 is data", record("A\n\0\rB\r\n"s), {"A\n\rB"}},
    {"after 10 13 the next 13 ends the line", record("\n\r\rX\r\n"), {"\n\r", "X"}},
    {"end of data after a 10 ends the line", record("AB\n"), {"AB\n"}},
    {"last line without line end", record("A\r\nB"), {"A", "B"}},
    {"13 then end of data", record("A\r"), {"A"}},
    {"26 is never delivered and ends everything", record("A\x1a" "B\r\nC\r\n"), {"A"}},
    {"300-byte line: 255, then 45", record(k300 + "\r\nZ\r\n"), {k300.substr(0, 255), k300.substr(255), "Z"}},
    {"exactly 255 bytes, then an empty line", record(repeat('x', 255) + "\r\nZ\r\n"),
     {repeat('x', 255), "", "Z"}},
    {"255 bytes, then 10 13 Z: the next line holds 10 13 Z", record(repeat('x', 255) + "\n\rZ\r\n"),
     {repeat('x', 255), "\n\rZ"}},
    {"13 at the end of record 0, 10 at the start of record 1",
     record(repeat('x', 127) + "\r\nY\r\n"), {repeat('x', 127), "Y"}},
    {"13 at the end of record 0, another byte after it",
     record(repeat('x', 127) + "\rY\r\n"), {repeat('x', 127), "Y"}},
    {"no 26, ends mid-record: the zeros after the end are skipped", "AB\r\nCD", {"AB", "CD"}},
    {"no 26, ends after a line end: the zeros form one empty line", "AB\r\n", {"AB", ""}},
    {"no 26, exactly one record", repeat('x', 126) + "\r\n", {repeat('x', 126)}},
    {"no 26, record 1 short", repeat('x', 130) + "\r\n" + "Q", {repeat('x', 130), "Q"}},
};

TEST(FileTableRead, LinesGivenByFileBytes) {
    for (const auto& c : kReadCases) EXPECT_EQ(linesOf(c.content), c.lines) << c.what;
}

TEST(FileTableRead, LinesNeverHoldZeroOr26AndNeverPass255) {
    std::string noisy;
    // Every 25th byte is 0, which makes 24 zeros and 576 letters. Each copy therefore gives lines
    // of 255, 255 and 66 bytes, so both the length limit and the skipping are put to use.
    for (int i = 0; i < 600; ++i) noisy.push_back(static_cast<char>(i % 25 == 0 ? 0 : 'a' + i % 26));
    for (const auto& line : linesOf(noisy + "\r\n" + noisy)) {
        EXPECT_LE(line.size(), 255u);
        EXPECT_EQ(line.find('\0'), std::string::npos);
        EXPECT_EQ(line.find('\x1a'), std::string::npos);
    }
}

// The line as the file holds it: the skipped zeros in place, the line end not.
TEST(FileTableRead, LinesAsWrittenKeepTheirZeros) {
    const struct {
        const char* what;
        std::string content;
        // The two differ only by the zeros: A, 0, B is read as AB and written as all three bytes.
        // A 13 that is data stands in both.
        std::vector<std::pair<std::string, std::string>> lines;  // as read, as written
    } cases[] = {
        {"no zeros", record("ESC\r\n"), {{"ESC", "ESC"}}},
        {"zeros inside and at the end", record("\x1b!\0\r\nA\0B\r\n"s), {{"\x1b!", "\x1b!\0"s}, {"AB", "A\0B"s}}},
        {"a 13 after 10 and a 0 is data", record("A\n\0\rB\r\n"s), {{"A\n\rB", "A\n\0\rB"s}}},
        {"zeros before a line belong to it", "\0\0X\r\n"s, {{"X", "\0\0X"s}}},
    };
    for (const auto& c : cases) {
        MemoryDrives drives;
        drives.put('B', "ZR.CNF", c.content);
        FileTable files(drives);
        files.openForReading(1, kFileName);
        for (const auto& [read, written] : c.lines) {
            // Filled beforehand so that a call that adds to the string, instead of replacing what
            // it holds, is noticed.
            Bytes asWritten = "left over";
            EXPECT_EQ(files.readLine(1, &asWritten), read) << c.what;
            EXPECT_EQ(asWritten, written) << c.what;
        }
    }
}

class FileTableReadFaults : public ::testing::Test {
protected:
    // Declared before files, which is built from it: members are initialised in the order of their
    // declaration.
    MemoryDrives drives;
    FileTable files{drives};
};

TEST_F(FileTableReadFaults, MissingFileIs53AndLeavesTheNumberFree) {
    EXPECT_EQ(failureOf([&] { files.openForReading(1, kFileName); }), FailureCode::FileNotFound);
    EXPECT_FALSE(files.isOpen(1));
}

TEST_F(FileTableReadFaults, MissingDriveIs71AtOpenAndLeavesTheNumberFree) {
    drives.put('C', "ZR.CNF", record("A\r\n"));
    // The file is there, so the code must come from the missing drive and not from a failed search
    // for the name.
    drives.setMissing('C');
    EXPECT_EQ(failureOf([&] { files.openForReading(1, "C:ZR.CNF"); }), FailureCode::DiskNotReady);
    EXPECT_FALSE(files.isOpen(1));
}

TEST_F(FileTableReadFaults, FirstRecordFailingKeepsTheFileOpenAndIsAskedForAgain) {
    for (DriveFault fault : {DriveFault::NotReady, DriveFault::DeviceError}) {
        MemoryDrives d;
        d.put('B', "ZR.CNF", record("A\r\nB\r\n"));
        // Set before the open, because opening already reads record 0 and that read has to meet
        // the fault.
        d.failNext(MemoryDrives::Call::Read, fault);
        FileTable table(d);
        FailureCode expected = fault == DriveFault::NotReady ? FailureCode::DiskNotReady : FailureCode::DiskMediaError;
        EXPECT_EQ(failureOf([&] { table.openForReading(1, kFileName); }), expected);
        // Unlike a missing file or drive, a fault in the first record leaves the number in use, so
        // the caller can go on reading and has to close it.
        EXPECT_TRUE(table.isOpen(1));
        EXPECT_EQ(table.readLine(1), "A");
        EXPECT_EQ(table.readLine(1), "B");
        // Once for the open that failed and once for the first readLine; line B comes from the
        // record already held.
        EXPECT_EQ(d.count("read 0"), 2);
    }
}

TEST_F(FileTableReadFaults, FailedReadOfALaterRecordIsAskedForAgain) {
    // The 128 x fill record 0 exactly, so YZ starts record 1 and the first line cannot end without
    // it.
    drives.put('B', "ZR.CNF", repeat('x', 128) + "YZ\r\n");
    files.openForReading(1, kFileName);
    // Set only after the open, which has used up the read of record 0, so the fault falls on
    // record 1.
    drives.failNext(MemoryDrives::Call::Read, DriveFault::NotReady);
    EXPECT_EQ(failureOf([&] { files.readLine(1); }), FailureCode::DiskNotReady);
    EXPECT_TRUE(files.isOpen(1));
    EXPECT_EQ(files.readLine(1), "YZ");  // record 1 again; the failed line's bytes are gone
    EXPECT_EQ(drives.count("read 1"), 2);
}

TEST_F(FileTableReadFaults, OneRecordReadPerConfigurationFile) {
    drives.put('B', "ZR.CNF", record("\r\n\x0c\r\n\r\n\r\n 7\r\n 0\r\nN\r\nY\r\n"));
    files.openForReading(1, kFileName);
    for (int i = 0; i < 8; ++i) files.readLine(1);
    files.closeFile(1);
    // The whole list of calls is compared: the eight lines and the 26 lie within 128 bytes, so
    // none of the reads may ask for a second record.
    EXPECT_EQ(drives.calls(), (std::vector<std::string>{"open B:ZR.CNF", "read 0", "close"}));
}

TEST_F(FileTableReadFaults, DriveLetterInLowerCaseSelectsTheSameDrive) {
    drives.put('B', "ZR.CNF", record("Q\r\n"));
    files.openForReading(1, "b:ZR.CNF");
    EXPECT_EQ(files.readLine(1), "Q");
}

TEST_F(FileTableReadFaults, OpeningAnOpenNumberIsALogicError) {
    drives.put('B', "ZR.CNF", record("Q\r\n"));
    files.openForReading(1, kFileName);
    // Using a number twice is a mistake in the calling code, so it is reported as std::logic_error
    // and not as a Failure with a code.
    EXPECT_THROW(files.openForReading(1, kFileName), std::logic_error);
    EXPECT_THROW(files.openForWriting(1, kFileName), std::logic_error);
    EXPECT_EQ(files.readLine(1), "Q");  // the open file is untouched
}

// A file opened with a limit of two records: lines may run across the two, the
// end of data may fall anywhere in them, and data in a third record makes the read
// fail as a device error, again on every later read, with the file still open.
struct LimitCase {
    const char* what;
    std::string content;
    std::vector<std::string> lines;  // read before the end, or before the failure
    bool fails;                      // 72 instead of input past end
};

// Two records are 256 bytes. 253 zeros and "AB\r" fill them exactly, so looking for a 10 after the
// 13 finds the end of the file and not data over the limit. With 250 zeros and "AB\r\n" two bytes
// of filling remain, which give the empty line. After "A\r\n" only 253 y fit, fewer than the 255
// that would end the line, so the read needs the third record and fails. The megabyte of zeros
// shows that skipping also stops at the limit.
const std::vector<LimitCase> kLimitCases = {
    {"a line across the two records", repeat('x', 200) + "\r\nB\r\n\x1a", {repeat('x', 200), "B"}, false},
    {"zeros, then a line that ends the second record", repeat('\0', 250) + "AB\r\n",
     {"AB", ""}, false},
    {"13 as the very last byte allowed", repeat('\0', 253) + "AB\r", {"AB"}, false},
    {"one byte of a third record", repeat('\0', 256) + "A", {}, true},
    {"zeros beyond the limit", repeat('\0', 1 << 20), {}, true},
    {"a line that runs into a third record", "A\r\n" + repeat('y', 300) + "\r\n", {"A"}, true},
};

TEST(FileTableRead, ARecordLimitEndsReadingOfLongerFiles) {
    for (const auto& c : kLimitCases) {
        MemoryDrives drives;
        drives.put('B', "ZR.CNF", c.content);
        FileTable files(drives);
        // The last argument is the limit, counted in records and not in bytes.
        files.openForReading(1, kFileName, 2);
        std::vector<std::string> lines;
        std::optional<FailureCode> failure;
        // Ends at the first failure; the guard stops a reader that goes on giving lines.
        for (int guard = 0; guard < 10 && !failure; ++guard) {
            // A read that fails throws before push_back, so lines holds only what was read in
            // full.
            failure = failureOf([&] { lines.push_back(files.readLine(1)); });
        }
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(failure, c.fails ? FailureCode::DiskMediaError : FailureCode::InputPastEnd) << c.what;
        EXPECT_EQ(failureOf([&] { files.readLine(1); }), failure) << c.what << ": the same again";
        EXPECT_TRUE(files.isOpen(1)) << c.what;
        EXPECT_LE(drives.count("read"), 4) << c.what << ": no record past the limit but one, asked for twice";
    }
}

}  // namespace
}  // namespace zr::test
