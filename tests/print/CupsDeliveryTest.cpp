// Jobs sent through libcups to a real CUPS scheduler that each test starts for
// itself (tests/print/PrivateCupsd.h): what reaches the queue's device file, the
// lines that name the queue and the job, and the failures (no server, no such
// queue, a queue that refuses jobs), after which the job files stay.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/doubles/ExternalPrograms.h"
#include "tests/print/PrintRig.h"
#include "tests/print/PrivateCupsd.h"

namespace zr::test {
namespace {

constexpr auto kJobTime = std::chrono::seconds(30);

const std::string kReport = "\x1b@PAYEE          AMOUNT\r\n\x0f" "condensed detail\x12\r\n\xc9\xcd\xbb\f";

class CupsDelivery : public PrintDirectory {
protected:
    void SetUp() override {
        ZR_REQUIRE_EXTERNAL_PROGRAM_TESTS();
        if (const auto missing = PrivateCupsd::missing()) GTEST_SKIP() << "no private cupsd: " << *missing;
        PrintDirectory::SetUp();
        ::chmod(dir.c_str(), 0755);
        fs::create_directories(dir / "home");
        std::string error;
        ASSERT_TRUE(cupsd_.start(dir / "cups", error)) << error;
        ASSERT_TRUE(cupsd_.addQueue("office", office(), true, error)) << error;
        ASSERT_TRUE(cupsd_.addQueue("closed", dir / "cups" / "out" / "closed.out", false, error)) << error;
        ASSERT_TRUE(cupsd_.setDefault("office", error)) << error;
        writeBytes(job(), kReport);
    }

    fs::path job() const { return dir / "job.prn"; }
    fs::path pdf() const { return dir / "job.pdf"; }
    fs::path office() const { return dir / "cups" / "out" / "office.out"; }

    // The helper with the scheduler as the client's server and nothing of the
    // user's own CUPS settings.
    HelperRun helper(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& added) {
        std::map<std::string, std::string> settings = {
            {"CUPS_SERVER", cupsd_.server()}, {"HOME", (dir / "home").string()}, {"LPDEST", ""}, {"PRINTER", ""},
            {"ZR_PRINTER", ""}, {"ZR_PRINT_RAW", ""}, {"ZR_PAPER", "a4"}, {"ZR_PRINTER_LANGUAGE", ""},
            {"ZR_PRINT_ACTUAL_SIZE", ""}};
        for (const auto& [name, value] : added) settings[name] = value;
        std::vector<std::string> command{helperProgram()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runWithEnvironment(command, settings);
    }

    // Waits until the device file holds the bytes (the job has gone through).
    ::testing::AssertionResult reaches(const fs::path& device, const std::string& bytes) {
        const auto deadline = std::chrono::steady_clock::now() + kJobTime;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(device) && fs::file_size(device) == bytes.size() && readBytes(device) == bytes)
                return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return ::testing::AssertionFailure() << device << " holds " << (fs::exists(device) ? fs::file_size(device) : 0)
                                             << " bytes, not the " << bytes.size() << " sent\n" << cupsd_.log();
    }

    // The jobs the scheduler has had, finished or not.
    std::vector<std::string> jobs() {
        return runWithEnvironment({"/usr/bin/lpstat", "-W", "all", "-o"}, {{"CUPS_SERVER", cupsd_.server()}}).lines;
    }

    PrivateCupsd cupsd_;
};

TEST_F(CupsDelivery, ThePdfReachesTheQueue) {
    const HelperRun run = helper({"job", job().string()}, {{"ZR_PRINTER", "office"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{pdf().string() + ": 1 page (ESC/P, A4)",
                                                    pdf().string() + ": sent to \"office\" as job 1"}));
    const std::string made = readBytes(pdf());
    ASSERT_EQ(made.substr(0, 5), "%PDF-");
    EXPECT_TRUE(reaches(office(), made));
    EXPECT_EQ(readBytes(job()), kReport);
}

TEST_F(CupsDelivery, RawBytesReachTheQueueAsTheyAre) {
    std::string bytes = kReport;
    for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
    writeBytes(job(), bytes);
    const HelperRun run = helper({"job", job().string()}, {{"ZR_PRINTER", "office"}, {"ZR_PRINT_RAW", "1"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{job().string() + ": warning: unknown escape sequences skipped: 1 sequence (ESC FS)",
                                        pdf().string() + ": 3 pages (ESC/P, A4)",
                                        job().string() + ": sent to \"office\" as job 1"}));
    EXPECT_TRUE(reaches(office(), bytes));
}

TEST_F(CupsDelivery, TheDefaultDestinationByName) {
    const HelperRun run = helper({"send", "--raw", "default", job().string()}, {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, std::vector<std::string>{job().string() + ": sent to \"office\" as job 1"});
    EXPECT_TRUE(reaches(office(), kReport));
}

TEST_F(CupsDelivery, EachJobReplacesWhatTheDeviceFileHeld) {
    ASSERT_EQ(helper({"send", "--raw", "office", job().string()}, {}).status, 0);
    ASSERT_TRUE(reaches(office(), kReport));
    writeBytes(dir / "second.prn", "second job\f");
    const HelperRun run = helper({"send", "--raw", "office", (dir / "second.prn").string()}, {});
    EXPECT_EQ(run.lines, std::vector<std::string>{(dir / "second.prn").string() + ": sent to \"office\" as job 2"});
    EXPECT_TRUE(reaches(office(), "second job\f"));
}

TEST_F(CupsDelivery, NothingIsSentWithoutZrPrinter) {
    const HelperRun run = helper({"job", job().string()}, {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, std::vector<std::string>{pdf().string() + ": 1 page (ESC/P, A4)"});
    EXPECT_TRUE(jobs().empty()) << ::testing::PrintToString(jobs());
}

struct Refusal {
    const char* printer;
    const char* server;  // "": the test's scheduler
    std::string why;
};

TEST_F(CupsDelivery, AFailureIsOneLineAndTheFilesStay) {
    const std::string nowhere = (dir / "no-server.sock").string();
    const std::vector<Refusal> refusals = {
        {"nosuch", "", "CUPS has no printer or class \"nosuch\""},
        {"closed", "", "Destination \"closed\" is not accepting jobs."},
        {"office", "none", "cannot reach the CUPS server " + nowhere},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.printer);
        std::map<std::string, std::string> settings = {{"ZR_PRINTER", refusal.printer}};
        if (*refusal.server) settings["CUPS_SERVER"] = nowhere;
        const HelperRun run = helper({"job", job().string()}, settings);
        EXPECT_EQ(run.status, 69);
        EXPECT_EQ(run.lines,
                  (std::vector<std::string>{pdf().string() + ": 1 page (ESC/P, A4)",
                                            pdf().string() + ": not sent to \"" + refusal.printer + "\": " + refusal.why}));
        EXPECT_EQ(readBytes(job()), kReport);
        EXPECT_EQ(readBytes(pdf()).substr(0, 5), "%PDF-");
    }
    EXPECT_TRUE(jobs().empty()) << ::testing::PrintToString(jobs());
    EXPECT_FALSE(fs::exists(office()));
}

}  // namespace
}  // namespace zr::test
