#pragma once
// One run of the real DOSBox, headless, for the tests of the DOS programs: a
// scratch directory (mkdtemp under TMPDIR) holds drive C (the DOS programs of the
// build and the test's own files), drive S (the spool), a private HOME, and a
// configuration file whose [autoexec] section holds the run's start-up lines,
// read after the tests' configuration. DOSBox's output goes to a file there.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/doubles/ExternalPrograms.h"

namespace zr::dos {

namespace fs = std::filesystem;

// The dosbox program on PATH, or empty.
std::string dosboxProgram();

#define ZR_REQUIRE_DOSBOX()                                                                          \
    do {                                                                                             \
        ZR_REQUIRE_EXTERNAL_PROGRAM_TESTS();                                                         \
        if (::zr::dos::dosboxProgram().empty())                                                      \
            GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox): the runs in the real " \
                            "DOSBox are skipped";                                                    \
    } while (0)

std::string readBytes(const fs::path& path);
void writeBytes(const fs::path& path, const std::string& bytes);
// The names in a directory, sorted.
std::vector<std::string> namesIn(const fs::path& directory);
// Where two byte strings first differ, with the bytes around it, for failure
// messages; empty when they are the same.
std::string firstDifference(const std::string& expected, const std::string& actual);

class DosBoxRun {
public:
    // The scratch directory, with ZRPRINT.COM and PRTEST.EXE on drive C.
    DosBoxRun();
    // A DOSBox still running is killed; the scratch directory goes.
    ~DosBoxRun();
    DosBoxRun(const DosBoxRun&) = delete;
    DosBoxRun& operator=(const DosBoxRun&) = delete;

    const fs::path& driveC() const { return driveC_; }
    const fs::path& spool() const { return spool_; }

    // Settings for the [serial] section of the run ("serial4=..."), before start.
    void setSerial(const std::vector<std::string>& lines) { serial_ = lines; }
    // Starts DOSBox: C: and S: mounted, C: current, then these lines, then exit.
    void start(const std::vector<std::string>& lines);
    // DOSBox's exit status, or nothing when it did not end in time (it is then
    // killed).
    std::optional<int> wait(std::chrono::seconds limit);
    // Ends DOSBox at once (SIGKILL), as a crash would.
    void kill();
    // What DOSBox wrote on standard output and standard error.
    std::string output() const;

private:
    fs::path scratch_;
    fs::path driveC_;
    fs::path spool_;
    std::vector<std::string> serial_;
    pid_t pid_ = -1;
};

}  // namespace zr::dos
