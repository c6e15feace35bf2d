// Finding ZR.EXE in the current directory and starting it in this process's place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "main/ExitStatus.h"
#include "platform/posix/PosixPrograms.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

class ProgramDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zr-programs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& content, fs::perms perms) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
        fs::permissions(dir_ / name, perms);
    }
    fs::path dir_;
    fs::path previous_;
};

constexpr auto kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
constexpr auto kPlain = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(ProgramDirectory, FindsOnlyARegularExecutableFileWhateverItsCase) {
    PosixPrograms programs;
    EXPECT_EQ(programs.find("ZR.EXE"), std::nullopt);
    fs::create_directory(dir_ / "ZR.EXE");
    EXPECT_EQ(programs.find("ZR.EXE"), std::nullopt);
    fs::remove(dir_ / "ZR.EXE");
    write("zr.exe", "#!/bin/sh\n", kPlain);
    EXPECT_EQ(programs.find("ZR.EXE"), std::nullopt);  // not executable
    fs::permissions(dir_ / "zr.exe", kExecutable);
    EXPECT_EQ(programs.find("ZR.EXE"), std::optional<std::string>("./zr.exe"));
}

// Runs replaceProcess in a child; gives its exit status and what it printed.
std::pair<int, std::string> startInChild(const std::string& path, const fs::path& out) {
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout)) _exit(99);
        PosixPrograms programs;
        const ProgramStart start = programs.replaceProcess(path);
        std::printf("%s", start.reason.c_str());
        std::fflush(stdout);
        _exit(start.started ? 0 : 4);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed};
}

TEST_F(ProgramDirectory, TheMainProgramTakesThisProcessesPlace) {
    write("ZR.EXE", "#!/bin/sh\necho \"started in $(basename \"$PWD\")\"\nexit 7\n", kExecutable);
    auto [status, printed] = startInChild("./ZR.EXE", dir_ / "out.txt");
    EXPECT_EQ(status, 7);
    EXPECT_EQ(printed, "started in " + dir_.filename().string() + "\n");
}

TEST_F(ProgramDirectory, AFileThatCannotBeLoadedComesBackWithTheReason) {
    write("ZR.EXE", std::string("\x7f" "ELF not a program here", 24), kExecutable);
    auto [status, printed] = startInChild("./ZR.EXE", dir_ / "out.txt");
    EXPECT_EQ(status, 4);
    EXPECT_EQ(printed, "cannot start ./ZR.EXE: Exec format error");
}

}  // namespace
}  // namespace zr
