/*
 * Looks up a program in the current directory, tells from its bytes whether it is a DOS or a
 * Windows one, and starts it accordingly. find() gives a path that start() takes, but start()
 * reads the file's kind again, so it relies on no earlier find() and notices a file changed in
 * between. Failures come back as text in the result.
 */
#include "windows/WindowsPrograms.h"

#include <windows.h>

#include <utility>

#include "windows/CommandWords.h"
#include "windows/MessageLines.h"
#include "windows/ProgramImage.h"
#include "windows/ProgramRun.h"
#include "windows/WideText.h"
#include "windows/WindowsDrives.h"

namespace zr {

namespace {

std::string currentDirectoryName() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring directory(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, directory.data());
    // The first call counts the terminating null, the second does not: for C:\ZR they give 6 and
    // 5. A length not below size means the directory changed to a longer one between the calls,
    // and the buffer was not filled.
    if (size == 0 || length == 0 || length >= size) return "the current directory";
    directory.resize(length);
    return narrowed(directory);
}

ImageKind kindOfFile(const std::string& path) {
    HANDLE file = CreateFileW(widened(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ImageKind::None;
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    const ImageKind kind = !onDisk ? ImageKind::None : imageKindOf([file](std::uint64_t offset, std::size_t count) {
        std::string bytes(count, '\0');
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        // A failed read, as one past the end of the file, gives an empty string, and a partial one
        // a shorter string.
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(count), &got, &where)) got = 0;
        bytes.resize(got);
        return bytes;
    });
    CloseHandle(file);
    return kind;
}

}  // namespace

WindowsPrograms::WindowsPrograms() : WindowsPrograms(SettingLookup(environmentSetting)) {}

WindowsPrograms::WindowsPrograms(SettingLookup setting) : setting_(std::move(setting)) {}

ProgramLookup WindowsPrograms::find(const std::string& name) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(widened(name).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {.failure = "no " + name + " in " + currentDirectoryName(), .noFile = true};
    FindClose(search);
    const std::string entry = narrowed(found.cFileName);
    // The entry's own spelling is used, and the prefix ties the path to the current directory.
    const std::string path = ".\\" + entry;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && kindOfFile(path) != ImageKind::None)
        return {.path = path};
    return {.failure = entry + " in " + currentDirectoryName() + " is neither a Windows nor a DOS program"};
}

ProgramStart WindowsPrograms::start(const std::string& path) {
    switch (kindOfFile(path)) {
        case ImageKind::Dos: return startDosBox(path, setting_);
        case ImageKind::Windows: break;
        case ImageKind::None: return {.failure = path + " is neither a Windows nor a DOS program"};
    }
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name; .\ZR.EXE gives
    // ZR.EXE.
    const std::string name = path.substr(path.find_last_of("\\/") + 1);
    ProgramStart start = runToItsEnd(path, windowsCommandLine({name}));
    if (start.outcome != StartOutcome::Replaced) start.failure = "cannot start " + path + ": " + start.failure;
    return start;
}

void WindowsPrograms::reportEnd(const std::string& line) { writeErrorLine(line); }

}  // namespace zr
