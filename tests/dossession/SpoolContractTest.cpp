// The names and the exit record of the print spool, as ZRPRINT writes them and
// the utility reads them back.
#include "dossession/SpoolContract.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zr::spool {
namespace {

// Pins down the formats two programs share through the spool: job file names, the exit record, the
// job information and the drive argument. Tables of cases run through the parsers, which give
// nullopt for input that breaks the format, and job names are checked both as built and as read
// back.
TEST(SpoolContract, JobFileNamesSortInPrintOrderAndReadBack) {
    struct Case {
        int number;
        JobState state;
        const char* name;
    };
    const std::vector<Case> cases = {{1, JobState::complete, "JOB00001.PRN"},
                                     {1, JobState::open, "JOB00001.OPN"},
                                     {42, JobState::complete, "JOB00042.PRN"},
                                     {99999, JobState::open, "JOB99999.OPN"}};
    for (const Case& c : cases) {
        EXPECT_EQ(jobFileName(c.number, c.state), c.name);
        EXPECT_EQ(parseJobFileName(c.name), (JobFile{c.number, c.state})) << c.name;
    }
    // The leading zeros make text order print order: JOB00009 comes before JOB00010, while a bare
    // 9 would sort after 10.
    EXPECT_LT(jobFileName(9, JobState::complete), jobFileName(10, JobState::complete));
}

// Near misses are refused too: number 0, four or six digits, small letters, a missing dot, a
// trailing blank.
TEST(SpoolContract, OtherNamesAreNoJobs) {
    for (const char* name : {"RESIDENT.TXT", "EXITCODE.TXT", "JOB00000.PRN", "JOB0001.PRN", "JOB000001.PRN",
                             "job00001.prn", "JOB00001.TXT", "JOB0000A.PRN", "JOB00001PRN", "JOB00001.PRN ", ""})
        EXPECT_EQ(parseJobFileName(name), std::nullopt) << name;
}

TEST(SpoolContract, ExitRecordIsThreeDigitsAndALineEnd) {
    struct Case {
        std::string bytes;
        std::optional<int> code;
    };
    // A record is exactly five bytes with a value up to 255, so 256 is refused. kNoExitRecord
    // gives nullopt, which keeps it apart from a real 0.
    const std::vector<Case> cases = {
        {"000\r\n", 0},          {"003\r\n", 3},          {"255\r\n", 255},        {"256\r\n", std::nullopt},
        {kNoExitRecord, std::nullopt}, {"3\r\n", std::nullopt}, {"03\r\n", std::nullopt}, {"003\n", std::nullopt},
        {"003", std::nullopt},     {"", std::nullopt},        {"-01\r\n", std::nullopt}, {" 03\r\n", std::nullopt},
        {"003\r\n\r\n", std::nullopt}, {"1000\r\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseExitRecord(c.bytes), c.code) << "\"" << c.bytes << "\"";
}

TEST(SpoolContract, JobInfoIsTheTimeOfTheFirstByteAndTheBytesDropped) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<JobInfo> info;
    };
    const auto same = [](const std::optional<JobInfo>& a, const std::optional<JobInfo>& b) {
        // Neither side may be read while empty; two empty results count as equal.
        if (!a || !b) return a.has_value() == b.has_value();
        return a->year == b->year && a->month == b->month && a->day == b->day && a->hour == b->hour &&
               a->minute == b->minute && a->second == b->second && a->dropped == b->dropped;
    };
    // The explicit length keeps the zero bytes, at which a plain literal would end. Numbers are
    // low byte first: EA 07 is 0x07EA = 2026, and 01 02 03 04 is 0x04030201. Month 0 and hour 0x18
    // = 24 are out of range.
    const std::vector<Case> cases = {
        {"NothingDropped", std::string("\xEA\x07\x01\x05\x0A\x1E\x2A\x07\0\0\0\0", 12), JobInfo{2026, 1, 5, 10, 30, 42, 0}},
        {"SomeDropped", std::string("\xEA\x07\x0C\x1F\x17\x3B\x3B\x00\x01\x02\x03\x04", 12),
         JobInfo{2026, 12, 31, 23, 59, 59, 0x04030201}},
        {"TooShort", std::string("\xEA\x07\x01\x05\x0A\x1E\x2A\x07\0\0\0", 11), std::nullopt},
        {"NoMonth", std::string("\xEA\x07\x00\x05\x0A\x1E\x2A\x07\0\0\0\0", 12), std::nullopt},
        {"NoHour", std::string("\xEA\x07\x01\x05\x18\x1E\x2A\x07\0\0\0\0", 12), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_TRUE(same(parseJobInfo(c.bytes), c.info)) << c.name;
    EXPECT_EQ(jobInfoName(42), "JOB00042.INF");
}

TEST(SpoolContract, TheSpoolDriveIsTheProgramsArgument) {
    EXPECT_EQ(spoolArgument('S'), "S:");
}

}  // namespace
}  // namespace zr::spool
