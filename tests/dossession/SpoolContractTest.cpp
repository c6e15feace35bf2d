// The names and the exit record of the print spool, as ZRPRINT writes them and
// the utility reads them back.
#include "dossession/SpoolContract.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zr::spool {
namespace {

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
    EXPECT_LT(jobFileName(9, JobState::complete), jobFileName(10, JobState::complete));
}

TEST(SpoolContract, OtherNamesAreNoJobs) {
    for (const char* name : {"RESIDENT.TXT", "EXITCODE.TXT", "JOB00000.PRN", "JOB0001.PRN", "JOB000001.PRN",
                             "job00001.prn", "JOB00001.TXT", "JOB0000A.PRN", "JOB00001PRN", "JOB00001.PRN ", ""})
        EXPECT_EQ(parseJobFileName(name), std::nullopt) << name;
}

TEST(SpoolContract, ExitRecordIsOneDecimalLine) {
    struct Case {
        std::string bytes;
        std::optional<int> code;
    };
    const std::vector<Case> cases = {
        {"0\r\n", 0},     {"3\r\n", 3},     {"255\r\n", 255}, {"256\r\n", std::nullopt},
        {"03\r\n", std::nullopt}, {"3\n", std::nullopt},   {"3", std::nullopt},    {"\r\n", std::nullopt},
        {"", std::nullopt},       {"-1\r\n", std::nullopt}, {"+3\r\n", std::nullopt}, {"3 \r\n", std::nullopt},
        {"3\r\n\r\n", std::nullopt}, {"1000\r\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseExitRecord(c.bytes), c.code) << "\"" << c.bytes << "\"";
}

TEST(SpoolContract, TheSpoolDriveIsTheProgramsArgument) {
    EXPECT_EQ(spoolArgument('S'), "S:");
}

}  // namespace
}  // namespace zr::spool
