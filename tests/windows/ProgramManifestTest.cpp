// The manifest linked into zrconfig.exe, as Windows reads it when it starts the
// program: run as the user, long paths aware, on the Windows versions it is made
// for, with UTF-8 as the code page of narrow text.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace zr::test {
namespace {

// zrconfig.exe is built in the folder above this test program's.
std::filesystem::path programFile() {
    wchar_t own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    return std::filesystem::path(own).parent_path().parent_path() / "zrconfig.exe";
}

TEST(ProgramManifest, IsLinkedIntoTheProgramWithTheSettingsItNeeds) {
    HMODULE program = LoadLibraryExW(programFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << GetLastError();
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest resource";
    HGLOBAL loaded = LoadResource(program, found);
    const std::string manifest(static_cast<const char*>(LockResource(loaded)), SizeofResource(program, found));
    FreeLibrary(program);
    for (const char* setting :
         {"<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
          "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
          "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>",
          "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
          "processorArchitecture=\"amd64\""})
        EXPECT_NE(manifest.find(setting), std::string::npos) << setting << "\n" << manifest;
}

}  // namespace
}  // namespace zr::test
