/*
 * Runs a program, waits for it and gives back its exit code, or the system's text when it could
 * not start. A control handler is in place from before the start and is removed on both ways out.
 */
#include "windows/ProgramRun.h"

#include <windows.h>

#include "windows/WideText.h"

namespace zr {

namespace {

// TRUE ends the handling, so the default handler, which would end this process, is not reached.
// Other events are passed on.
BOOL WINAPI ignoreControl(DWORD type) { return type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT ? TRUE : FALSE; }

}  // namespace

std::string systemMessage(unsigned long error) {
    // FormatMessageW allocates the buffer itself and stores its address here, hence the cast below
    // and the LocalFree.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length != 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
    if (text != nullptr) LocalFree(text);
    // "Access is denied." with its line end becomes "Access is denied", ready to stand inside a
    // longer message.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ' ||
                                message.back() == L'.'))
        message.pop_back();
    if (message.empty()) return "error " + std::to_string(error);
    return narrowed(message);
}

ProgramStart runToItsEnd(const std::string& program, const std::string& commandLine,
                         const std::optional<std::wstring>& environment) {
    const std::wstring application = widened(program);
    // CreateProcessW may change the command line in place, so it gets a writable copy.
    std::wstring line = widened(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    void* block = environment ? const_cast<wchar_t*>(environment->c_str()) : nullptr;
    // In place before the program starts: a Ctrl+C from its first moment on is its
    // business, never the end of this one.
    SetConsoleCtrlHandler(ignoreControl, TRUE);
    // The program gets this one's console and standard handles.
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, block,
                        nullptr, &startup, &process)) {
        // Taken first, since the next call could replace the thread's last error.
        const DWORD error = GetLastError();
        SetConsoleCtrlHandler(ignoreControl, FALSE);
        return {.failure = systemMessage(error)};
    }
    CloseHandle(process.hThread);
    // The process handle stays open until the exit code has been read.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    SetConsoleCtrlHandler(ignoreControl, FALSE);
    CloseHandle(process.hProcess);
    return {.outcome = StartOutcome::Replaced, .exitStatus = static_cast<int>(code)};
}

}  // namespace zr
