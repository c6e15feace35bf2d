// The package's helper programs: where they are found, and what running one gives
// back (its status and its lines), with the real print helper and with small
// scripts.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "posix/HelperProgram.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

class HelperFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zr-helper-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "bin");
        fs::create_directories(dir_ / "lib" / "zrconfig");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void script(const fs::path& path, const std::string& text, bool executable = true) {
        std::ofstream(path) << "#!/bin/sh\n" << text;
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    std::string bin() const { return (dir_ / "bin").string(); }

    fs::path dir_;
};

TEST_F(HelperFiles, BesideTheProgramFirst) {
    script(dir_ / "bin" / "zrconfig-print", "exit 0\n");
    script(dir_ / "lib" / "zrconfig" / "zrconfig-print", "exit 0\n");
    EXPECT_EQ(findHelper("zrconfig-print", bin()), bin() + "/zrconfig-print");
}

TEST_F(HelperFiles, ThenInThePackagesLibraryDirectory) {
    script(dir_ / "lib" / "zrconfig" / "zrconfig-print", "exit 0\n");
    EXPECT_EQ(findHelper("zrconfig-print", bin()), bin() + "/../lib/zrconfig/zrconfig-print");
}

TEST_F(HelperFiles, NotAFileThatCannotRun) {
    script(dir_ / "bin" / "zrconfig-print", "exit 0\n", false);
    fs::create_directories(dir_ / "lib" / "zrconfig" / "zrconfig-print");
    EXPECT_EQ(findHelper("zrconfig-print", bin()), std::nullopt);
}

TEST_F(HelperFiles, StatusAndLinesOfBothOutputsInOrder) {
    const fs::path program = dir_ / "bin" / "helper";
    script(program,
           "echo \"out $1\"\n"
           "echo 'err two' >&2\n"
           "read line || echo 'input at its end'\n"
           "printf 'last without a newline'\n"
           "exit 3\n");
    const HelperRun run = runHelper(program.string(), {"helper", "a b; c"});
    ASSERT_TRUE(run.ran) << run.failure;
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"out a b; c", "err two", "input at its end", "last without a newline"}));
}

TEST_F(HelperFiles, ASignalIsReportedAs128AndItsNumber) {
    const fs::path program = dir_ / "bin" / "helper";
    script(program, "echo started\nkill -TERM $$\n");
    const HelperRun run = runHelper(program.string(), {"helper"});
    ASSERT_TRUE(run.ran) << run.failure;
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.lines, std::vector<std::string>{"started"});
}

TEST_F(HelperFiles, SignalsThisProcessIgnoresAreNotPassedOn) {
    const fs::path program = dir_ / "bin" / "helper";
    script(program, "kill -PIPE $$\necho still here\n");
    struct sigaction previous {};
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const HelperRun run = runHelper(program.string(), {"helper"});
    ::sigaction(SIGPIPE, &previous, nullptr);
    EXPECT_EQ(run.status, 128 + SIGPIPE);
    EXPECT_TRUE(run.lines.empty()) << ::testing::PrintToString(run.lines);
}

TEST_F(HelperFiles, AProgramThatCannotStartIsNamed) {
    const HelperRun run = runHelper((dir_ / "bin" / "none").string(), {"none"});
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(run.failure, "cannot start " + (dir_ / "bin" / "none").string() + ": No such file or directory");
}

// The print helper of the build, found the way zrconfig finds it from its own
// directory, answers --help.
TEST(PrintHelper, FoundBesideZrconfigAndRun) {
    const fs::path zrconfig = std::getenv("ZRCONFIG_BINARY") ? std::getenv("ZRCONFIG_BINARY") : "";
    ASSERT_FALSE(zrconfig.empty()) << "ZRCONFIG_BINARY is not set";
    const std::optional<std::string> helper = findHelper(kPrintHelper, zrconfig.parent_path().string());
    ASSERT_TRUE(helper) << "no " << kPrintHelper << " beside " << zrconfig;
    const HelperRun run = runHelper(*helper, {kPrintHelper, "--help"});
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "usage: zrconfig-print render JOB.prn [OUT.pdf]");
}

TEST(PrintHelper, TheRunningProgramsDirectory) {
    const std::optional<std::string> directory = runningProgramDirectory();
    ASSERT_TRUE(directory);
    EXPECT_TRUE(fs::equivalent(*directory, fs::canonical("/proc/self/exe").parent_path()));
}

}  // namespace
}  // namespace zr::test
