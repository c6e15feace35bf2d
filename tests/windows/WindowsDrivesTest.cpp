// The drive set on real Windows folders: where a drive letter leads, what a save
// leaves in the folder, and the failure codes of a missing folder, a missing file,
// a read-only file and a folder in the file's place.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "core/FileTable.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/Failures.h"
#include "tests/windows/WindowsFolder.h"
#include "windows/LongPaths.h"
#include "windows/WindowsDrives.h"

namespace zr::test {
namespace {

const Entries kEdited = {"\x1b@", "\x0c", "\x1b\x0f", "\x12", " 3", " 5", "Y", "N"};

void save(FileTable& files, const std::string& fileName, const Entries& entries) {
    files.closeFile(1);
    files.openForWriting(1, fileName);
    for (const auto& e : entries) files.writeLine(1, e);
    files.closeFile(1);
}

std::vector<std::string> load(FileTable& files, const std::string& fileName) {
    files.closeFile(1);
    files.openForReading(1, fileName);
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i) lines.push_back(files.readLine(1));
    files.closeFile(1);
    return lines;
}

class WindowsDrivesTest : public WindowsFolder {
protected:
    // Drive B is the scratch folder, C a folder that does not exist.
    SettingLookup lookup() const {
        return [this](const std::string& setting) -> std::optional<std::string> {
            if (setting == "ZR_DRIVE_B") return folder.string();
            if (setting == "ZR_DRIVE_C") return (folder / "missing").string();
            return std::nullopt;
        };
    }
};

TEST_F(WindowsDrivesTest, ASaveWritesTheRecordUnderItsNameAndLeavesNothingElse) {
    WindowsDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(readBytes(folder / "ZR.CNF"), configFileOf(kEdited));
    EXPECT_EQ(load(files, "B:ZR.CNF"), std::vector<std::string>(kEdited.begin(), kEdited.end()));

    // Again over the file that is there now; it is an ordinary visible file.
    save(files, "B:ZR.CNF", kDefaultEntries);
    EXPECT_EQ(readBytes(folder / "ZR.CNF"), defaultConfigFile());
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"ZR.CNF"});
    EXPECT_FALSE(GetFileAttributesW((folder / "ZR.CNF").c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(WindowsDrivesTest, TheFailureCodesOfTheHost) {
    fs::create_directory(folder / "sub");
    fs::create_directory(folder / "sub" / "ZR.CNF");
    WindowsDrives drives([this](const std::string& setting) -> std::optional<std::string> {
        if (setting == "ZR_DRIVE_B") return folder.string();
        if (setting == "ZR_DRIVE_C") return (folder / "missing").string();
        if (setting == "ZR_DRIVE_D") return (folder / "sub").string();
        return std::nullopt;
    });
    FileTable files(drives);
    EXPECT_EQ(failureCodeOf([&] { files.openForReading(1, "B:ZR.CNF"); }), 53);   // no such file
    EXPECT_EQ(failureCodeOf([&] { files.openForReading(1, "C:ZR.CNF"); }), 71);   // no such folder
    EXPECT_EQ(failureCodeOf([&] { files.openForWriting(1, "C:ZR.CNF"); }), 71);
    EXPECT_EQ(failureCodeOf([&] { files.openForReading(1, "D:ZR.CNF"); }), 72);   // a folder of that name
}

TEST_F(WindowsDrivesTest, AReadOnlyFileIsWriteProtectedAndStaysAsItWas) {
    writeBytes(folder / "ZR.CNF", defaultConfigFile());
    ASSERT_TRUE(SetFileAttributesW((folder / "ZR.CNF").c_str(), FILE_ATTRIBUTE_READONLY));
    WindowsDrives drives(lookup());
    FileTable files(drives);
    EXPECT_EQ(failureCodeOf([&] { files.openForWriting(1, "B:ZR.CNF"); }), 70);
    EXPECT_EQ(readBytes(folder / "ZR.CNF"), defaultConfigFile());
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"ZR.CNF"});
}

TEST_F(WindowsDrivesTest, AReplacementNotCommittedLeavesTheOldFileAndNoTrace) {
    writeBytes(folder / "ZR.CNF", defaultConfigFile());
    WindowsDrives drives(lookup());
    {
        auto writer = drives.createReplacement('B', "ZR.CNF");
        std::uint8_t record[kRecordSize] = {'x'};
        writer->writeRecord(0, record);
        EXPECT_EQ(namesIn(folder).size(), 2u);  // the replacement beside it, until it is dropped
    }
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(readBytes(folder / "ZR.CNF"), defaultConfigFile());
}

TEST_F(WindowsDrivesTest, LeftoversOfWritersThatEndedAreRemovedThoseOfLiveOnesKept) {
    // A process that has ended: started and waited for.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    wchar_t line[] = L"cmd.exe /c exit 0";
    ASSERT_TRUE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    const DWORD endedPid = process.dwProcessId;
    const std::string ended = replacementName("ZR.CNF", endedPid, "AAAAAA");
    const std::string live = replacementName("ZR.CNF", GetCurrentProcessId(), "BBBBBB");
    writeBytes(folder / ended, "old");
    writeBytes(folder / live, "mine");
    writeBytes(folder / ".ZR.CNF.tmp-x", "not ours");
    WindowsDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"ZR.CNF", live, ".ZR.CNF.tmp-x"}));
}

TEST_F(WindowsDrivesTest, TheReplacementIsHiddenUntilInPlaceAndTakesTheOldFilesHiddenAttribute) {
    const fs::path file = folder / "ZR.CNF";
    writeBytes(file, defaultConfigFile());
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    WindowsDrives drives(lookup());
    auto writer = drives.createReplacement('B', "ZR.CNF");
    for (const std::string& name : namesIn(folder)) {
        if (name != "ZR.CNF") {
            EXPECT_TRUE(GetFileAttributesW((folder / name).c_str()) & FILE_ATTRIBUTE_HIDDEN) << name;
        }
    }
    const std::string bytes = configFileOf(kEdited);
    writer->writeRecord(0, reinterpret_cast<const std::uint8_t*>(bytes.data()));
    writer->commit();
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"ZR.CNF"});
}

TEST(ReplacementNameTest, TheWriterIsReadBackFromTheNameOnly) {
    EXPECT_EQ(replacementName("ZR.CNF", 4321, "Q1W2E3"), ".ZR.CNF.tmp-4321-Q1W2E3");
    EXPECT_EQ(writerOfReplacement("ZR.CNF", ".ZR.CNF.tmp-4321-Q1W2E3"), 4321u);
    EXPECT_EQ(writerOfReplacement("ZR.CNF", ".zr.cnf.tmp-4321-Q1W2E3"), 4321u);
    for (const char* other : {"ZR.CNF", ".ZR.CNF.tmp-", ".ZR.CNF.tmp-4321-Q1W2", ".ZR.CNF.tmp-43x1-Q1W2E3",
                              ".ZR.CNF.tmp--Q1W2E3", ".ZR.CNF.tmp-99999999999-Q1W2E3", ".OTHER.tmp-4321-Q1W2E3"})
        EXPECT_EQ(writerOfReplacement("ZR.CNF", other), 0u) << other;
}

TEST_F(WindowsDrivesTest, AnUnsetLetterIsTheCurrentDirectoryAndADriveLetterPathWorks) {
    WindowsDrives drives([this](const std::string& setting) -> std::optional<std::string> {
        if (setting == "ZR_DRIVE_B") return folder.string() + "\\";
        return std::nullopt;
    });
    EXPECT_EQ(drives.directoryOf('a'), ".");
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(readBytes(folder / "ZR.CNF"), configFileOf(kEdited));
    EXPECT_EQ(files.hostNameOf("B:ZR.CNF"), (folder / "ZR.CNF").string());
}

// A ZR.CNF spelt in lower case is saved over as zr.cnf, and named as it is spelt.
TEST_F(WindowsDrivesTest, AFileSpeltInLowerCaseKeepsItsNameAndIsNamedAsItIs) {
    writeBytes(folder / "zr.cnf", defaultConfigFile());
    WindowsDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"zr.cnf"});
    EXPECT_EQ(readBytes(folder / "zr.cnf"), configFileOf(kEdited));
    EXPECT_EQ(files.hostNameOf("B:ZR.CNF"), (folder / "zr.cnf").string());
}

// A folder whose path is 300 characters long, beyond MAX_PATH: saved into, read
// back, named without the extended form's prefix.
TEST_F(WindowsDrivesTest, AFolderOfAPathOf300CharactersWorks) {
    fs::path deep = folder;
    std::vector<fs::path> levels;
    while (deep.string().size() + 41 < 300) levels.push_back(deep /= std::string(40, 'd'));
    levels.push_back(deep /= std::string(300 - 1 - deep.string().size(), 'e'));
    ASSERT_EQ(deep.string().size(), 300u);
    for (const fs::path& level : levels)
        ASSERT_TRUE(CreateDirectoryW(longPathForm(level.wstring()).c_str(), nullptr)) << GetLastError();
    WindowsDrives drives([&deep](const std::string& setting) -> std::optional<std::string> {
        if (setting == "ZR_DRIVE_B") return deep.string();
        return std::nullopt;
    });
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(load(files, "B:ZR.CNF"), std::vector<std::string>(kEdited.begin(), kEdited.end()));
    save(files, "B:ZR.CNF", kDefaultEntries);
    EXPECT_EQ(load(files, "B:ZR.CNF"), std::vector<std::string>(kDefaultEntries.begin(), kDefaultEntries.end()));
    EXPECT_EQ(files.hostNameOf("B:ZR.CNF"), (deep / "ZR.CNF").string());
    // Emptied through the extended form, which the folder's own removal may need.
    DeleteFileW(longPathForm((deep / "ZR.CNF").wstring()).c_str());
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        RemoveDirectoryW(longPathForm(level->wstring()).c_str());
}

TEST(LongPathFormTest, ALongFullPathTakesTheExtendedForm) {
    const std::wstring longFolder(300, L'd');
    struct Case {
        std::wstring path;
        std::wstring form;
    };
    const Case cases[] = {
        {L"C:\\DATA\\ZR.CNF", L"C:\\DATA\\ZR.CNF"},
        {L"C:\\" + longFolder, L"\\\\?\\C:\\" + longFolder},
        {L"\\\\server\\share\\" + longFolder, L"\\\\?\\UNC\\server\\share\\" + longFolder},
        {L"\\\\?\\C:\\" + longFolder, L"\\\\?\\C:\\" + longFolder},
        {L"\\\\.\\pipe\\" + longFolder, L"\\\\.\\pipe\\" + longFolder},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(longPathForm(c.path), c.form);
        EXPECT_EQ(shownPath(longPathForm(c.path)), c.path.rfind(L"\\\\?\\", 0) == 0 ? c.path.substr(4) : c.path);
    }
}

TEST_F(WindowsDrivesTest, NamesThatLeaveTheFolderOrNameADeviceAreRefused) {
    WindowsDrives drives(lookup());
    for (const char* name : {"..\\ZR.CNF", "a/b", "C:ZR", "NUL", "con.cnf", "LPT1.TXT", "", ".."}) {
        try {
            drives.openExisting('B', name);
            ADD_FAILURE() << name << " was opened";
        } catch (const DriveError& error) {
            EXPECT_EQ(error.fault(), DriveFault::DeviceError) << name;
        }
    }
}

}  // namespace
}  // namespace zr::test
