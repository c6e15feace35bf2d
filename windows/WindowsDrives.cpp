#include "windows/WindowsDrives.h"

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "text/AsciiCase.h"
#include "windows/FileFaults.h"
#include "windows/FullPath.h"
#include "windows/WideText.h"

namespace zr {

namespace {

constexpr int kReplacementNameAttempts = 100;
constexpr std::size_t kUniqueLength = 6;
constexpr const char* kReplacementInfix = ".tmp-";
// What the new file takes over from the old one.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// While a file call runs, a device error comes back as the call's error instead of
// a box that asks the user; the thread's previous setting is restored after it.
class QuietDeviceErrors {
public:
    QuietDeviceErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
    ~QuietDeviceErrors() { SetThreadErrorMode(previous_, nullptr); }
    QuietDeviceErrors(const QuietDeviceErrors&) = delete;
    QuietDeviceErrors& operator=(const QuietDeviceErrors&) = delete;

private:
    DWORD previous_ = 0;
};

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&&) = delete;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset() noexcept {
        if (valid()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

class WindowsReader : public RecordReader {
public:
    explicit WindowsReader(Handle file) : file_(std::move(file)) {}

    std::size_t readRecord(std::uint32_t n, std::uint8_t* buffer) override {
        const QuietDeviceErrors quiet;
        const std::uint64_t start = static_cast<std::uint64_t>(n) * kRecordSize;
        std::size_t got = 0;
        while (got < kRecordSize) {
            OVERLAPPED where = at(start + got);
            DWORD count = 0;
            if (!ReadFile(file_.get(), buffer + got, static_cast<DWORD>(kRecordSize - got), &count, &where)) {
                if (GetLastError() == ERROR_HANDLE_EOF) break;
                raiseLastError(FileStep::Read, "read record");
            }
            if (count == 0) break;  // the physical end of the file
            got += count;
        }
        return got;
    }

    void close() noexcept override { file_.reset(); }

private:
    Handle file_;
};

class WindowsWriter : public RecordWriter {
public:
    WindowsWriter(Handle file, std::wstring replacement, std::wstring target, std::optional<DWORD> oldAttributes)
        : file_(std::move(file)), replacement_(std::move(replacement)), target_(std::move(target)),
          oldAttributes_(oldAttributes) {}
    ~WindowsWriter() override { abandon(); }
    WindowsWriter(const WindowsWriter&) = delete;
    WindowsWriter& operator=(const WindowsWriter&) = delete;

    void writeRecord(std::uint32_t n, const std::uint8_t* buffer) override {
        const QuietDeviceErrors quiet;
        const std::uint64_t start = static_cast<std::uint64_t>(n) * kRecordSize;
        std::size_t done = 0;
        while (done < kRecordSize) {
            OVERLAPPED where = at(start + done);
            DWORD count = 0;
            if (!WriteFile(file_.get(), buffer + done, static_cast<DWORD>(kRecordSize - done), &count, &where))
                raiseLastError(FileStep::Write, "write record");
            if (count == 0) throw DriveError(DriveFault::DeviceError, "write record: nothing written");
            done += count;
        }
    }

    // Flush, close, take the old file's attributes and name. Until the move the old
    // file is untouched; a failed step is made again by the next commit.
    void commit() override {
        const QuietDeviceErrors quiet;
        if (file_.valid()) {
            if (!FlushFileBuffers(file_.get())) raiseLastError(FileStep::Write, "flush file");
            file_.reset();
        }
        const DWORD attributes = oldAttributes_ ? (*oldAttributes_ & kKeptAttributes) : 0;
        if (!SetFileAttributesW(replacement_.c_str(), attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL))
            raiseLastError(FileStep::Write, "set attributes");
        if (!MoveFileExW(replacement_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            raiseLastError(FileStep::Write, "move into place");
        ended_ = true;
    }

    void abandon() noexcept override {
        if (ended_) return;
        const QuietDeviceErrors quiet;
        file_.reset();
        DeleteFileW(replacement_.c_str());
        ended_ = true;
    }

private:
    Handle file_;
    std::wstring replacement_;
    std::wstring target_;
    std::optional<DWORD> oldAttributes_;
    bool ended_ = false;
};

bool endsWithSeparator(const std::string& path) {
    if (path.empty()) return false;
    const char last = path.back();
    // "B:" is the current directory of drive B: the name follows the colon.
    return last == '\\' || last == '/' || (path.size() == 2 && last == ':');
}

std::string joined(const std::string& directory, const std::string& name) {
    return endsWithSeparator(directory) ? directory + name : directory + "\\" + name;
}

bool isReservedDeviceName(const std::string& name) {
    std::string stem = ascii::upper(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (stem == device) return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '0' && stem[3] <= '9';
}

// A name that would leave the drive's folder, or name a device, is a device error.
void checkPlainName(const std::string& name) {
    bool plain = !name.empty() && name != "." && name != ".." && !isReservedDeviceName(name);
    for (unsigned char c : name)
        plain = plain && c >= 0x20 && c != '\\' && c != '/' && c != ':' && c != '*' && c != '?' && c != '"' &&
                c != '<' && c != '>' && c != '|';
    if (!plain) throw DriveError(DriveFault::DeviceError, "not a plain file name: " + name);
}

std::optional<DWORD> attributesOf(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

void checkDrive(const std::string& directory) {
    const std::optional<DWORD> attributes = attributesOf(widened(directory));
    if (!attributes) raiseLastError(FileStep::OpenDrive, "open drive " + directory);
    if (!(*attributes & FILE_ATTRIBUTE_DIRECTORY)) throw DriveError(DriveFault::NotReady, "not a folder: " + directory);
}

std::string uniqueText() {
    static std::uint64_t state = 0;
    if (state == 0) {
        LARGE_INTEGER counter{};
        QueryPerformanceCounter(&counter);
        state = static_cast<std::uint64_t>(counter.QuadPart) ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
                0x9E3779B97F4A7C15ull;
    }
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string text;
    for (std::size_t i = 0; i < kUniqueLength; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        text += kLetters[state % (sizeof kLetters - 1)];
    }
    return text;
}

bool processRuns(std::uint32_t pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// Replacements of the file left by writers that no longer run. Tidying is no part
// of the save: whatever goes wrong here is left as it is.
void removeLeftovers(const std::string& directory, const std::string& name) noexcept {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = widened(joined(directory, "." + name + kReplacementInfix + "*"));
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> ended;
    do {
        const std::uint32_t writer = writerOfReplacement(name, narrowed(found.cFileName));
        if (writer != 0 && writer != GetCurrentProcessId() && !processRuns(writer) &&
            !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ended.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& entry : ended) DeleteFileW((widened(directory) + (endsWithSeparator(directory) ? L"" : L"\\") + entry).c_str());
}

}  // namespace

std::optional<std::string> environmentSetting(const std::string& name) {
    const std::wstring wide = widened(name);
    const DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wide.c_str(), value.data(), size);
    value.resize(length);
    return narrowed(value);
}

std::string replacementName(const std::string& name, std::uint32_t pid, const std::string& unique) {
    return "." + name + kReplacementInfix + std::to_string(pid) + "-" + unique;
}

std::uint32_t writerOfReplacement(const std::string& name, const std::string& entry) {
    const std::string prefix = "." + name + kReplacementInfix;
    if (entry.size() <= prefix.size() || CompareStringOrdinal(widened(entry.substr(0, prefix.size())).c_str(), -1,
                                                              widened(prefix).c_str(), -1, TRUE) != CSTR_EQUAL)
        return 0;
    const std::string rest = entry.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 10 || rest.size() - dash - 1 != kUniqueLength) return 0;
    std::uint64_t pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return 0;
        pid = pid * 10 + static_cast<std::uint64_t>(rest[i] - '0');
    }
    return pid <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(pid) : 0;
}

WindowsDrives::WindowsDrives() : WindowsDrives(SettingLookup(environmentSetting)) {}

WindowsDrives::WindowsDrives(const SettingLookup& lookup) : DirectoryDrives(lookup) {}

std::unique_ptr<RecordReader> WindowsDrives::openExisting(char drive, const std::string& name) {
    const QuietDeviceErrors quiet;
    checkPlainName(name);
    const std::string& directory = directoryOf(drive);
    checkDrive(directory);
    const std::wstring path = widened(joined(directory, name));
    const std::optional<DWORD> attributes = attributesOf(path);
    if (!attributes) raiseLastError(FileStep::Read, "find " + name);
    if (*attributes & FILE_ATTRIBUTE_DIRECTORY) throw DriveError(DriveFault::DeviceError, "a folder: " + name);
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) raiseLastError(FileStep::Read, "open " + name);
    // Only a file on a disk is read: not a device or a pipe of that name.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) throw DriveError(DriveFault::DeviceError, "not a file: " + name);
    return std::make_unique<WindowsReader>(std::move(file));
}

std::unique_ptr<RecordWriter> WindowsDrives::createReplacement(char drive, const std::string& name) {
    const QuietDeviceErrors quiet;
    checkPlainName(name);
    const std::string& directory = directoryOf(drive);
    checkDrive(directory);
    const std::wstring target = widened(joined(directory, name));
    const std::optional<DWORD> oldAttributes = attributesOf(target);
    if (oldAttributes && (*oldAttributes & FILE_ATTRIBUTE_READONLY))
        throw DriveError(DriveFault::WriteProtected, "read-only: " + name);
    removeLeftovers(directory, name);
    for (int attempt = 0;; ++attempt) {
        const std::wstring replacement =
            widened(joined(directory, replacementName(name, GetCurrentProcessId(), uniqueText())));
        Handle file(CreateFileW(replacement.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (file.valid()) return std::make_unique<WindowsWriter>(std::move(file), replacement, target, oldAttributes);
        if (GetLastError() != ERROR_FILE_EXISTS || attempt + 1 == kReplacementNameAttempts)
            raiseLastError(FileStep::Create, "create the replacement of " + name);
    }
}

std::string WindowsDrives::hostName(char drive, const std::string& name) const {
    try {
        return fullPathOf(joined(directoryOf(drive), name));
    } catch (const DriveError&) {
        return {};
    }
}

}  // namespace zr
