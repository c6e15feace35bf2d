// Program files in the current directory on Windows: found whatever the case of
// their names, told apart by what they hold, a Windows program started and waited
// for with its exit status, and a DOS program refused with what to install when
// DOSBox is not there.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "windows/DosBoxStart.h"
#include "windows/WindowsPrograms.h"
#include "tests/windows/WindowsFolder.h"

#ifndef ZR_TEST_STAND_IN
#error "ZR_TEST_STAND_IN, the stand-in main program's file name, comes from the build"
#endif

namespace zr::test {
namespace {

// The stand-in ZR.EXE is built beside this test program.
fs::path standIn() {
    wchar_t own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    return fs::path(own).parent_path() / ZR_TEST_STAND_IN;
}

class WindowsProgramsTest : public WindowsFolder {
protected:
    void SetUp() override {
        WindowsFolder::SetUp();
        before = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(before);
        WindowsFolder::TearDown();
    }

    // No settings but those the test names.
    static SettingLookup settings(std::vector<std::pair<std::string, std::string>> values = {}) {
        return [values](const std::string& name) -> std::optional<std::string> {
            for (const auto& [key, value] : values)
                if (key == name) return value;
            return std::nullopt;
        };
    }

    fs::path before;
};

TEST_F(WindowsProgramsTest, AWindowsProgramIsStartedAndItsExitStatusIsTheRunsEnd) {
    fs::copy_file(standIn(), folder / "zr.exe");
    WindowsPrograms programs(settings());
    const ProgramLookup found = programs.find("ZR.EXE");
    ASSERT_TRUE(found.path) << found.failure;
    EXPECT_EQ(*found.path, ".\\zr.exe");
    SetEnvironmentVariableW(L"ZR_STAND_IN_STATUS", L"17");
    const ProgramStart start = programs.start(*found.path);
    SetEnvironmentVariableW(L"ZR_STAND_IN_STATUS", nullptr);
    EXPECT_EQ(start.outcome, StartOutcome::Replaced) << start.failure;
    EXPECT_EQ(start.exitStatus, 17);
    const std::string note = readBytes(folder / "STANDIN.TXT");
    EXPECT_EQ(note.rfind("ran\n", 0), 0u) << note;
    EXPECT_NE(note.find("zr.exe"), std::string::npos) << note;
}

TEST_F(WindowsProgramsTest, WhatIsNoProgramIsNotFound) {
    WindowsPrograms programs(settings());
    ProgramLookup found = programs.find("ZR.EXE");
    EXPECT_FALSE(found.path);
    EXPECT_EQ(found.failure.rfind("no ZR.EXE in ", 0), 0u) << found.failure;

    writeBytes(folder / "ZR.EXE", "@echo off\r\n");
    found = programs.find("ZR.EXE");
    EXPECT_FALSE(found.path);
    EXPECT_NE(found.failure.find("neither a Windows nor a DOS program"), std::string::npos) << found.failure;

    fs::remove(folder / "ZR.EXE");
    fs::create_directory(folder / "ZR.EXE");
    EXPECT_FALSE(programs.find("ZR.EXE").path);
}

TEST_F(WindowsProgramsTest, ADosProgramWithoutDosBoxSaysWhatToInstall) {
    writeBytes(folder / "ZR.EXE", std::string("MZ") + std::string(200, '\0'));
    WindowsPrograms programs(settings({{"PATH", folder.string()}}));
    const ProgramLookup found = programs.find("ZR.EXE");
    ASSERT_TRUE(found.path) << found.failure;
    ProgramStart start = programs.start(*found.path);
    EXPECT_EQ(start.outcome, StartOutcome::Refused);
    EXPECT_NE(start.failure.find("install DOSBox for Windows"), std::string::npos) << start.failure;

    WindowsPrograms named(settings({{"ZR_DOS_EMULATOR", "C:\\nowhere\\DOSBox.exe"}}));
    start = named.start(*found.path);
    EXPECT_EQ(start.outcome, StartOutcome::Refused);
    EXPECT_NE(start.failure.find("ZR_DOS_EMULATOR names (C:\\nowhere\\DOSBox.exe)"), std::string::npos) << start.failure;
    EXPECT_EQ(start.failure.find("double quotes"), std::string::npos) << start.failure;

    // A path followed by options, without quotes, is one path that names nothing:
    // the quotes that would make it work are suggested.
    WindowsPrograms unquoted(settings({{"ZR_DOS_EMULATOR", "C:\\nowhere\\DOSBox.exe -noconsole"}}));
    start = unquoted.start(*found.path);
    EXPECT_EQ(start.outcome, StartOutcome::Refused);
    EXPECT_EQ(start.failure,
              "ZR.EXE is a DOS program, and the DOSBox that ZR_DOS_EMULATOR names (C:\\nowhere\\DOSBox.exe -noconsole) "
              "cannot be found: install DOSBox for Windows, or correct ZR_DOS_EMULATOR (a path with blanks, or with "
              "options after it, goes in double quotes: ZR_DOS_EMULATOR=\"C:\\nowhere\\DOSBox.exe\" -noconsole)");
}

TEST_F(WindowsProgramsTest, ADosProgramGoesToTheDosBoxThatIsNamedWithTheStartupCommands) {
    // A Windows program in DOSBox's place: the stand-in notes the command line it got.
    writeBytes(folder / "ZR.EXE", std::string("MZ") + std::string(200, '\0'));
    fs::create_directory(folder / "dosbox");
    fs::copy_file(standIn(), folder / "dosbox" / "DOSBox.exe");
    WindowsPrograms programs(settings({{"ZR_DOS_EMULATOR", "\"" + (folder / "dosbox" / "DOSBox.exe").string() +
                                                              "\" -noconsole"}}));
    const ProgramStart start = programs.start(".\\ZR.EXE");
    ASSERT_EQ(start.outcome, StartOutcome::Replaced) << start.failure;
    EXPECT_EQ(start.exitStatus, 42);
    const std::string note = readBytes(folder / "STANDIN.TXT");
    // The start-up lines in the run's configuration file, named after the user's
    // options and the configuration DOSBox would read on its own.
    EXPECT_NE(note.find("DOSBox.exe -noconsole -userconf -conf "), std::string::npos) << note;
    const std::string mount = "mount A \"" + folder.string() + "\" >NUL";
    EXPECT_NE(note.find("[autoexec]\r\n@echo off\r\n" + mount + "\r\n"), std::string::npos) << note;
    EXPECT_NE(note.find("\r\ncls\r\nA:\r\nZR.EXE\r\nexit\r\n"), std::string::npos) << note;
}

TEST(DosBoxPlacesTest, TheUsualInstallFoldersInOrder) {
    const SettingLookup setting = [](const std::string& name) -> std::optional<std::string> {
        if (name == "ProgramFiles(x86)") return "C:\\Program Files (x86)";
        if (name == "ProgramFiles") return "C:\\Program Files\\";
        return std::nullopt;
    };
    const std::vector<std::string> places = usualDosBoxPlaces(setting);
    ASSERT_EQ(places.size(), 6u);
    EXPECT_EQ(places[0], "C:\\Program Files (x86)\\DOSBox-0.74-3\\DOSBox.exe");
    EXPECT_EQ(places[1], "C:\\Program Files\\DOSBox-0.74-3\\DOSBox.exe");
    EXPECT_EQ(places[5], "C:\\Program Files\\DOSBox-0.74\\DOSBox.exe");
    EXPECT_TRUE(usualDosBoxPlaces([](const std::string&) { return std::nullopt; }).empty());
}

}  // namespace
}  // namespace zr::test
