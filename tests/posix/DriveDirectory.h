#pragma once
// Tests of the drive set on real directories: a scratch directory that stands for
// drive B (drive C is a directory that does not exist), the file layer on it, and
// helpers that save and load the configuration as the utility does.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "config/ConfigRecord.h"
#include "posix/PosixDrives.h"
#include "core/Failure.h"
#include "core/FileTable.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/Failures.h"

namespace zr::test {

namespace fs = std::filesystem;

inline const Entries& kDefaults = kDefaultEntries;
inline const Entries kEdited = {"\x1b@", "\x0c", "\x1b\x0f", "\x12", " 3", " 5", "Y", "N"};
inline const std::string kOldFile = configFileOf(kDefaults);
inline const std::string kNewFile = configFileOf(kEdited);

inline void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The entry itself, not what a link leads to.
inline struct stat entryStatus(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

inline mode_t modeOf(const fs::path& path) { return entryStatus(path).st_mode & 07777; }

inline void save(FileTable& files, const std::string& fileName, const Entries& entries) {
    files.closeFile(1);
    files.openForWriting(1, fileName);
    for (const auto& e : entries) files.writeLine(1, e);
    files.closeFile(1);
}

inline std::vector<std::string> load(FileTable& files, const std::string& fileName) {
    files.closeFile(1);
    files.openForReading(1, fileName);
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i) lines.push_back(files.readLine(1));
    files.closeFile(1);
    return lines;
}

inline std::vector<std::string> linesOf(const Entries& entries) { return {entries.begin(), entries.end()}; }

// Runs body in a forked child and gives its exit status; -1 if it did not exit,
// for instance because it was still running after `seconds` (it is then killed).
inline int inChild(const std::function<int()>& body, unsigned seconds = 20) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        int status = 99;
        try {
            status = body();
        } catch (...) {
            status = 98;
        }
        ::_exit(status);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class DriveDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zrdrives-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    // Drive B is the test directory, C a directory that does not exist.
    SettingLookup lookup() const {
        return [this](const std::string& setting) -> std::optional<std::string> {
            if (setting == "ZR_DRIVE_B") return dir.string();
            if (setting == "ZR_DRIVE_C") return (dir / "missing").string();
            return std::nullopt;
        };
    }

    fs::path dir;
};

}  // namespace zr::test
