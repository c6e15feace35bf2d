// The host's name of a drive's file, as the line at the end of a run shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "posix/PosixDrives.h"
#include "core/FileTable.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// Sets up drives from a map of settings in place of the environment and checks the host path that
// FileTable gives for a name on each. The drives cover a missing setting, an absolute and a
// relative directory, the root and a directory that does not exist.
TEST(PosixDrivesHostName, TheDirectoryMadeAbsoluteAndTheNameAsTheDirectorySpellsIt) {
    char pattern[] = "/tmp/zr-hostname-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "work" / "data");
    fs::create_directories(dir / "finance");
    std::ofstream(dir / "finance" / "zr.cnf") << "x";
    // The current directory belongs to the whole process; it is restored at the end, before the
    // tree containing it is removed.
    const fs::path previous = fs::current_path();
    fs::current_path(dir / "work");

    const std::map<std::string, std::string> settings = {
        {"ZR_DRIVE_B", (dir / "finance").string()}, {"ZR_DRIVE_C", "data"}, {"ZR_DRIVE_D", "/"},
        {"ZR_DRIVE_E", (dir / "gone").string()}};
    // Holds settings by reference, so the map must outlive drives.
    PosixDrives drives([&](const std::string& name) -> std::optional<std::string> {
        const auto it = settings.find(name);
        return it == settings.end() ? std::nullopt : std::optional(it->second);
    });
    FileTable files(drives);
    EXPECT_EQ(files.hostNameOf("A:ZR.CNF"), (dir / "work" / "ZR.CNF").string());  // the current directory
    // The existing lower-case file gives its own spelling; where no file exists, the name comes
    // out in capitals.
    EXPECT_EQ(files.hostNameOf("B:ZR.CNF"), (dir / "finance" / "zr.cnf").string());
    EXPECT_EQ(files.hostNameOf("c:zr.cnf"), (dir / "work" / "data" / "ZR.CNF").string());
    EXPECT_EQ(files.hostNameOf("D:ZR.CNF"), "/ZR.CNF");
    EXPECT_EQ(files.hostNameOf("E:ZR.CNF"), (dir / "gone" / "ZR.CNF").string());
    EXPECT_EQ(files.hostNameOf("not a file name"), "");

    fs::current_path(previous);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zr
