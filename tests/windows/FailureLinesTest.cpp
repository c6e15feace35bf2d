// The lines a failure on Windows' folders leaves on standard error, through
// --set as a script meets them: each names the host's reason (the missing folder,
// the missing drive, a read-only file, a file held open by another program with
// each share mode), the status says nothing was saved, and the old file is kept.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/windows/HeldFile.h"
#include "tests/windows/WindowsFolder.h"
#include "windows/WindowsDrives.h"

namespace zr::test {
namespace {

struct SetRun {
    int status;
    std::string err;
};

class FailureLinesTest : public WindowsFolder {
protected:
    // zrconfig --set B color1=3, drive B the folder given.
    SetRun setOn(const std::string& driveB) {
        WindowsDrives drives([driveB](const std::string& setting) -> std::optional<std::string> {
            if (setting == "ZR_DRIVE_B") return driveB;
            return std::nullopt;
        });
        const auto directoryOf = [&drives](char letter) { return drives.directoryOf(letter); };
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            runCommand(parseOptions({"--set", "B", "color1=3"}), drives, directoryOf, out, err, Host::Windows);
        return {status, err.str()};
    }
    std::string folderName() const { return folder.string(); }
};

TEST_F(FailureLinesTest, AMissingFolderOrDriveIsNamed) {
    struct Case {
        std::string driveB;
        std::string missing;
    };
    const std::string missingFolder = folderName() + "\\nonexistent\\dir";
    const Case cases[] = {
        {missingFolder, "no folder " + missingFolder},
        // Wine, as Windows, has no drive Q: unless one is made.
        {"Q:\\", "no drive Q:"},
    };
    for (const Case& c : cases) {
        const SetRun run = setOn(c.driveB);
        EXPECT_EQ(run.status, kExitNotSaved) << c.driveB;
        EXPECT_EQ(run.err, "zrconfig: cannot read B:ZR.CNF in " + c.driveB + ": error 71 (Disk not Ready): " +
                               c.missing + "; starting from the defaults\n" + "zrconfig: B:ZR.CNF in " + c.driveB +
                               " was not saved: error 71 (Disk not Ready): " + c.missing + "\n");
    }
}

TEST_F(FailureLinesTest, AReadOnlyFileIsSaidAndKept) {
    writeBytes(folder / "ZR.CNF", defaultConfigFile());
    ASSERT_TRUE(SetFileAttributesW((folder / "ZR.CNF").c_str(), FILE_ATTRIBUTE_READONLY));
    const SetRun run = setOn(folderName());
    EXPECT_EQ(run.status, kExitNotSaved);
    EXPECT_EQ(run.err, "zrconfig: B:ZR.CNF in " + folderName() +
                           " was not saved: error 70 (Disk Write Protect): a read-only file\n");
    EXPECT_EQ(readBytes(folder / "ZR.CNF"), defaultConfigFile());
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"ZR.CNF"});
}

// Another program holds ZR.CNF. Where it lets nobody read it, nothing is read and
// nothing written; where it lets others read but not rename it, the save fails;
// where it lets others rename it as well, the new file takes its place.
TEST_F(FailureLinesTest, AFileHeldByAnotherProgramIsInUseWithEachShareMode) {
    const std::string old = defaultConfigFile();
    const std::string saved = configFileOf({"", "\x0c", "", "", " 3", " 0", "N", "Y"});
    const std::string where = "zrconfig: B:ZR.CNF in " + folderName();
    struct Case {
        const char* share;
        int status;
        std::string err;
        std::string bytesAfter;
    };
    const Case cases[] = {
        {"none", kExitNotSaved,
         where + " was not saved: it cannot be read: error 70 (Disk Write Protect): in use by another program\n", old},
        {"r", kExitNotSaved, where + " was not saved: error 70 (Disk Write Protect): in use by another program\n", old},
        {"rw", kExitNotSaved, where + " was not saved: error 70 (Disk Write Protect): in use by another program\n",
         old},
        {"rwd", kExitCommandDone, "", saved},
    };
    for (const Case& c : cases) {
        writeBytes(folder / "ZR.CNF", old);
        {
            const HeldFile holder(folder / "ZR.CNF", c.share);
            ASSERT_TRUE(holder.held()) << c.share << ": " << holder.said();
            const SetRun run = setOn(folderName());
            EXPECT_EQ(run.status, c.status) << c.share;
            EXPECT_EQ(run.err, c.err) << c.share;
        }
        EXPECT_EQ(readBytes(folder / "ZR.CNF"), c.bytesAfter) << c.share;
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"ZR.CNF"}) << c.share;
    }
}

}  // namespace
}  // namespace zr::test
