#include "windows/WindowsDrives.h"

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "text/AsciiCase.h"
#include "text/MessageText.h"
#include "windows/FileFaults.h"
#include "windows/LongPaths.h"
#include "windows/WideText.h"

namespace zr {

namespace {

constexpr int kReplacementNameAttempts = 100;
constexpr std::size_t kUniqueLength = 6;
constexpr const char* kReplacementInfix = ".tmp-";
// What the new file takes over from the old one; a new content is marked for the
// next backup (the archive attribute), as any file written on Windows is.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kNewContentAttributes = FILE_ATTRIBUTE_ARCHIVE;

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

std::optional<DWORD> attributesOf(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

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
    // backup: the old file's name while it is replaced; empty where there was none.
    WindowsWriter(Handle file, std::wstring replacement, std::wstring target, std::wstring backup,
                  std::optional<DWORD> oldAttributes)
        : file_(std::move(file)), replacement_(std::move(replacement)), target_(std::move(target)),
          backup_(std::move(backup)), oldAttributes_(oldAttributes) {}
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

    // Flush, close, take the old file's attributes and name. Until the old file is
    // replaced it is untouched; a failed step is made again by the next commit.
    void commit() override {
        const QuietDeviceErrors quiet;
        if (file_.valid()) {
            if (!FlushFileBuffers(file_.get())) raiseLastError(FileStep::Write, "flush file");
            file_.reset();
        }
        const DWORD kept = oldAttributes_ ? (*oldAttributes_ & kKeptAttributes) : 0;
        if (!SetFileAttributesW(replacement_.c_str(), kept | kNewContentAttributes))
            raiseLastError(FileStep::Write, "set attributes");
        if (!oldAttributes_ || !replaceOldFile()) moveIntoPlace();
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
    // The old file replaced with ReplaceFileW, which keeps what Windows knows of it
    // beside its bytes (its access control list, its creation time, its short
    // name). False where the old file is gone meanwhile; throws where it is kept.
    bool replaceOldFile() {
        if (ReplaceFileW(target_.c_str(), replacement_.c_str(), backup_.c_str(),
                         REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
            DeleteFileW(backup_.c_str());
            return true;
        }
        const DWORD error = GetLastError();
        // Half-way: the old file is under the backup name; it goes back.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExW(backup_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
        if (error == ERROR_FILE_NOT_FOUND && !attributesOf(target_)) return false;
        SetLastError(error);
        raiseLastError(FileStep::Write, "replace");
    }

    void moveIntoPlace() {
        if (!MoveFileExW(replacement_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            raiseLastError(FileStep::Write, "move into place");
    }

    Handle file_;
    std::wstring replacement_;
    std::wstring target_;
    std::wstring backup_;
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

// The path of a name in the folder, as the file calls take it at any length.
std::wstring pathIn(const std::string& directory, const std::string& name) {
    return filePath(widened(joined(directory, name)));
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

// "Q:" where the folder is on a drive of the machine that is not there, or has no
// disk in it; nothing for a folder on a drive that is there.
std::string missingDrive(const std::string& directory) {
    const std::wstring full = shownPath(filePath(widened(directory)));
    if (full.size() < 2 || full[1] != L':') return {};
    const std::wstring root = full.substr(0, 2) + L"\\";
    const std::string drive = narrowed(full.substr(0, 2));
    switch (GetDriveTypeW(root.c_str())) {
        case DRIVE_NO_ROOT_DIR: return "no drive " + drive;
        case DRIVE_REMOVABLE:
        case DRIVE_CDROM: return GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0)
                                     ? std::string()
                                     : "no disk in drive " + drive;
        default: return {};
    }
}

// The folder a drive letter stands for is there. Where it is not, the messages
// name what is missing: the drive, or the folder.
void checkDrive(const std::string& directory) {
    const std::optional<DWORD> attributes = attributesOf(filePath(widened(directory)));
    if (attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    const DWORD error = attributes ? ERROR_DIRECTORY : GetLastError();
    std::string notice = missingDrive(directory);
    if (notice.empty()) notice = reasonForError(error);
    if (notice.empty()) notice = "no folder " + escapeControls(directory);
    throw DriveError(DriveFault::NotReady, "open drive " + directory + ": error " + std::to_string(error), notice);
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

// The name as the folder's entry spells it (zr.cnf for ZR.CNF), or as given where
// there is no such entry. The folder is listed: a search for the name itself may
// give back the name as it was asked for.
std::wstring spellingIn(const std::wstring& allPattern, const std::wstring& name) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(allPattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return name;
    std::wstring spelt = name;
    do {
        if (CompareStringOrdinal(found.cFileName, -1, name.c_str(), -1, TRUE) == CSTR_EQUAL) {
            spelt = found.cFileName;
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return spelt;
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
    const std::wstring pattern = pathIn(directory, "." + name + kReplacementInfix + "*");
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
    for (const std::wstring& entry : ended) DeleteFileW(pathIn(directory, narrowed(entry)).c_str());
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
    const std::wstring path = pathIn(directory, name);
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
    // The old file keeps its name as the folder spells it (zr.cnf).
    const std::wstring target = pathIn(directory, narrowed(spellingIn(pathIn(directory, "*"), widened(name))));
    const std::optional<DWORD> oldAttributes = attributesOf(target);
    if (oldAttributes && (*oldAttributes & FILE_ATTRIBUTE_READONLY))
        throw DriveError(DriveFault::WriteProtected, "read-only: " + name, "a read-only file");
    removeLeftovers(directory, name);
    // The old file's name while it is replaced, of the same form as the
    // replacement's, so that one left behind is tidied as a replacement is.
    const std::wstring backup =
        oldAttributes ? pathIn(directory, replacementName(name, GetCurrentProcessId(), uniqueText())) : std::wstring();
    for (int attempt = 0;; ++attempt) {
        const std::wstring replacement = pathIn(directory, replacementName(name, GetCurrentProcessId(), uniqueText()));
        Handle file(CreateFileW(replacement.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (file.valid())
            return std::make_unique<WindowsWriter>(std::move(file), replacement, target, backup, oldAttributes);
        if (GetLastError() != ERROR_FILE_EXISTS || attempt + 1 == kReplacementNameAttempts)
            raiseLastError(FileStep::Create, "create the replacement of " + name);
    }
}

std::string WindowsDrives::hostName(char drive, const std::string& name) const {
    try {
        const std::wstring path = pathIn(directoryOf(drive), name);
        const std::wstring shown = shownPath(path);
        const std::wstring folder = shown.substr(0, shown.find_last_of(L'\\') + 1);
        return narrowed(folder + spellingIn(pathIn(directoryOf(drive), "*"), widened(name)));
    } catch (const DriveError&) {
        return {};
    }
}

}  // namespace zr
