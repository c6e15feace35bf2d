#pragma once
// A file held open by another program for as long as the test needs: the file
// holder of the tests (tests/windows/holder), started with a share mode and
// waited for until it says it holds the file; ended by closing its input.
#include <windows.h>

#include <filesystem>
#include <string>

#ifndef ZR_TEST_FILE_HOLDER
#error "ZR_TEST_FILE_HOLDER, the file holder's file name, comes from the build"
#endif

namespace zr::test {

class HeldFile {
public:
    // share: "none", or the letters r, w and d.
    HeldFile(const std::filesystem::path& file, const std::string& share) {
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childInput = nullptr;
        HANDLE childOutput = nullptr;
        if (!CreatePipe(&childInput, &input_, &inherited, 0) || !CreatePipe(&output_, &childOutput, &inherited, 0))
            return;
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring line = L"holder \"" + file.wstring() + L"\" " + std::wstring(share.begin(), share.end());
        const std::wstring program = (ownFolder() / ZR_TEST_FILE_HOLDER).wstring();
        PROCESS_INFORMATION process{};
        if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &process)) {
            CloseHandle(process.hThread);
            process_ = process.hProcess;
        }
        CloseHandle(childInput);
        CloseHandle(childOutput);
        // Its first line: it holds the file, or why not.
        for (char c = 0; c != '\n';) {
            DWORD got = 0;
            if (!ReadFile(output_, &c, 1, &got, nullptr) || got == 0) break;
            if (c != '\r' && c != '\n') said_ += c;
        }
    }
    ~HeldFile() {
        if (input_ != nullptr) CloseHandle(input_);
        if (process_ != nullptr) {
            WaitForSingleObject(process_, INFINITE);
            CloseHandle(process_);
        }
        if (output_ != nullptr) CloseHandle(output_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool held() const { return said_ == "held"; }
    const std::string& said() const { return said_; }

private:
    static std::filesystem::path ownFolder() {
        wchar_t own[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, own, MAX_PATH);
        return std::filesystem::path(own).parent_path();
    }

    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    HANDLE process_ = nullptr;
    std::string said_;
};

}  // namespace zr::test
