/*
 * Starts a DOS program in DOSBox and waits for it to end. startDosBox settles which DOSBox to run,
 * gathers facts about the current directory and the drive folders, makes a private temporary
 * folder, has the command built around that folder's path and writes the configuration file there.
 * DOSBox is started after that, with an environment filtered by emulatorEnvironment. A local
 * object owns the folder, so its clean-up comes on return, after the run.
 */
#include "windows/DosBoxStart.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "dossession/StartupCommand.h"
#include "windows/CommandWords.h"
#include "windows/LongPaths.h"
#include "windows/ProgramRun.h"
#include "windows/WideText.h"

namespace zr {

namespace {

constexpr const char* kPrivateDirectoryPrefix = "zrconfig-dos-";
constexpr int kPrivateDirectoryAttempts = 100;

// Where the installers of DOSBox for Windows put it, under which folder setting.
struct InstallPlace {
    const char* folderSetting;
    const char* path;
};
// The order decides: the first entry that exists as a file is used, so 0.74-3 goes before the
// older releases, and within a release the x86 folder goes before the other.
constexpr InstallPlace kInstallPlaces[] = {
    {"ProgramFiles(x86)", "DOSBox-0.74-3\\DOSBox.exe"}, {"ProgramFiles", "DOSBox-0.74-3\\DOSBox.exe"},
    {"ProgramFiles(x86)", "DOSBox-0.74-2\\DOSBox.exe"}, {"ProgramFiles", "DOSBox-0.74-2\\DOSBox.exe"},
    {"ProgramFiles(x86)", "DOSBox-0.74\\DOSBox.exe"},   {"ProgramFiles", "DOSBox-0.74\\DOSBox.exe"},
};

std::string settingOr(const SettingLookup& setting, const std::string& name) {
    const std::optional<std::string> value = setting(name);
    return value ? *value : std::string();
}

bool isFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widened(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The first call asks for the size, which includes the closing null; the second returns the length
// without it. A length not below size means the answer grew in between, and counts as not found.
// Windows adds .exe when the name has no extension.
std::optional<std::string> onSearchPath(const std::string& name) {
    const std::wstring wide = widened(name);
    const DWORD size = SearchPathW(nullptr, wide.c_str(), L".exe", 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::wstring found(size, L'\0');
    const DWORD length = SearchPathW(nullptr, wide.c_str(), L".exe", size, found.data(), nullptr);
    if (length == 0 || length >= size) return std::nullopt;
    found.resize(length);
    return narrowed(found);
}

// A word with a separator or a colon is taken as a path: it must be a file as written, with no
// search and no .exe added.
std::optional<std::string> findEmulator(const std::string& word) {
    if (word.find_first_of("\\/:") != std::string::npos) return isFile(word) ? std::optional(word) : std::nullopt;
    return onSearchPath(word);
}

std::string shortPathOf(const std::wstring& path) {
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring shortened(size, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), shortened.data(), size);
    if (length == 0 || length >= size) return {};
    shortened.resize(length);
    return narrowed(shortened);
}

// present turns true after the identity has been read, so a folder that exists but cannot be
// opened counts as missing. Its full path is kept either way.
DriveDirectory factsOf(const std::string& path) {
    DriveDirectory facts;
    facts.path = narrowed(fullPathName(widened(path)));
    const std::wstring full = widened(facts.path);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (facts.path.empty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return facts;
    // Windows gives a handle to a directory only with FILE_FLAG_BACKUP_SEMANTICS. Access 0 is
    // enough to read the identity, and the sharing flags let other programs go on using the
    // folder.
    HANDLE folder = CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return facts;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(folder, &information)) {
        facts.present = true;
        // The cast has to come before the shift, since shifting a 32-bit value by 32 is undefined.
        // A high half of 1 and a low half of 5 give 4294967301.
        facts.identity = {information.dwVolumeSerialNumber,
                          (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    }
    CloseHandle(folder);
    const std::string shortened = shortPathOf(full);
    if (shortened != facts.path) facts.shortPath = shortened;
    return facts;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A drive setting that names a missing folder is still recorded, with present false, which keeps
// it apart from an unset one. privateDirectory is left for startDosBox to fill in.
DosMachine machineFacts(const std::string& path, const std::vector<std::string>& emulator,
                        const SettingLookup& setting) {
    DosMachine machine{.host = kWindowsPaths, .emulator = emulator, .current = factsOf(".")};
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const std::string value = settingOr(setting, std::string("ZR_DRIVE_") + driveLetter(i));
        if (!value.empty()) machine.settings[static_cast<std::size_t>(i)] = factsOf(value);
    }
    machine.programName = baseName(path);
    machine.localConfig = isFile("dosbox.conf");
    // Nothing of what the program prints is captured on Windows.
    machine.printCapture = false;
    return machine;
}

// The folder with DOSBox's configuration file, removed when DOSBox has ended.
class PrivateDirectory {
public:
    ~PrivateDirectory() { remove(); }

    bool make() {
        wchar_t temporary[MAX_PATH + 1] = {};
        // A result above MAX_PATH would be the size needed, not a length written. On success the
        // path ends in a backslash, so the prefix can follow directly.
        const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
        if (length == 0 || length > MAX_PATH) return false;
        const std::string base = narrowed(temporary) + kPrivateDirectoryPrefix + std::to_string(GetCurrentProcessId());
        for (int attempt = 0; attempt < kPrivateDirectoryAttempts; ++attempt) {
            const std::string candidate = base + "-" + std::to_string(GetTickCount64() % 1000000 + attempt);
            // CreateDirectoryW fails on a name that exists, so a folder made by another program is
            // not taken over. That error alone leads to another attempt with a new number; a
            // different one ends the search.
            if (CreateDirectoryW(widened(candidate).c_str(), nullptr)) {
                path_ = candidate;
                return true;
            }
            if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
        }
        return false;
    }

    bool write(const std::string& name, const std::string& text) {
        HANDLE file = CreateFileW(widened(path_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        const bool whole = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                           written == text.size();
        CloseHandle(file);
        if (whole) files_.push_back(name);
        return whole;
    }

    const std::string& path() const { return path_; }

    // Files go first because RemoveDirectoryW takes only an empty folder. Clearing path_ makes a
    // second call, such as the destructor's, do nothing.
    void remove() noexcept {
        if (path_.empty()) return;
        for (const std::string& name : files_) DeleteFileW(widened(path_ + "\\" + name).c_str());
        RemoveDirectoryW(widened(path_).c_str());
        path_.clear();
        files_.clear();
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

// This process's environment less DOSBox's own settings, as a block for CreateProcessW.
std::wstring environmentBlock() {
    std::vector<std::string> entries;
    wchar_t* strings = GetEnvironmentStringsW();
    if (strings != nullptr) {
        // The system's block is a run of null-terminated strings closed by an empty one, so the
        // step to the next entry is its length plus 1.
        for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1)
            entries.push_back(narrowed(entry));
        FreeEnvironmentStringsW(strings);
    }
    std::wstring block;
    for (const std::string& entry : emulatorEnvironment(entries)) {
        block += widened(entry);
        block += L'\0';
    }
    // This extra null closes the block: A=1 and B=2 become A=1, null, B=2, null, null.
    block += L'\0';
    return block;
}

std::string refusal(const std::string& program, const std::string& why) {
    return program + " is a DOS program, and " + why;
}

}  // namespace

std::vector<std::string> usualDosBoxPlaces(const SettingLookup& setting) {
    std::vector<std::string> places;
    for (const InstallPlace& place : kInstallPlaces) {
        const std::string folder = settingOr(setting, place.folderSetting);
        if (folder.empty()) continue;
        const std::string path = folder + (folder.back() == '\\' ? "" : "\\") + place.path;
        // In a 32-bit process on 64-bit Windows both settings name the same folder; the path is
        // then listed once.
        if (std::find(places.begin(), places.end(), path) == places.end()) places.push_back(path);
    }
    return places;
}

ProgramStart startDosBox(const std::string& path, const SettingLookup& setting) {
    const std::string program = baseName(path);
    std::vector<std::string> words = emulatorWords(settingOr(setting, "ZR_DOS_EMULATOR"));
    std::optional<std::string> emulator;
    if (!words.empty()) {
        emulator = findEmulator(words[0]);
        // A DOSBox that was named but not found ends the start here, with no fall back to the
        // usual places.
        if (!emulator) {
            // A path with blanks, or one followed by options, is one word only in quotes.
            const std::string quoted = quotedEmulatorSetting(settingOr(setting, "ZR_DOS_EMULATOR"));
            const std::string hint =
                quoted.empty() ? std::string()
                               : " (a path with blanks, or with options after it, goes in double quotes: "
                                 "ZR_DOS_EMULATOR=" + quoted + ")";
            return {.failure = refusal(program, "the DOSBox that ZR_DOS_EMULATOR names (" + words[0] +
                                                   ") cannot be found: install DOSBox for Windows, or correct "
                                                   "ZR_DOS_EMULATOR" + hint)};
        }
    } else {
        for (const std::string& place : usualDosBoxPlaces(setting)) {
            if (isFile(place)) {
                emulator = place;
                break;
            }
        }
        if (!emulator) emulator = onSearchPath("DOSBox.exe");
        if (!emulator)
            return {.failure = refusal(program, "DOSBox is not installed: install DOSBox for Windows (DOSBox 0.74-3), "
                                               "or name its DOSBox.exe in ZR_DOS_EMULATOR")};
        words = {*emulator};
    }
    words[0] = *emulator;

    DosMachine machine = machineFacts(path, words, setting);
    if (!machine.current.present) return {.failure = refusal(program, "the current directory cannot be named")};
    // From here on, each return destroys this object and so runs remove(); for the last return
    // that is after DOSBox has ended.
    PrivateDirectory privateDirectory;
    if (!privateDirectory.make())
        return {.failure = refusal(program, "its start-up file cannot be made in the folder for temporary files: " +
                                               systemMessage(GetLastError()))};
    // The command refers to the configuration file by its path, so the folder is needed before
    // buildDosCommand runs, while the text to write comes out of that call.
    machine.privateDirectory = privateDirectory.path();
    const DosCommand command = buildDosCommand(machine);
    if (!command.failure.empty()) return {.failure = refusal(program, command.failure)};
    if (!privateDirectory.write(kStartupConfigName, command.config))
        return {.failure = refusal(program, "its start-up file cannot be made in " + privateDirectory.path() + ": " +
                                               systemMessage(GetLastError()))};

    std::vector<std::string> argv = command.argv;
    // The first word is cut to the file name; the program to start is passed separately, by the
    // path that was found.
    argv[0] = baseName(*emulator);
    ProgramStart start = runToItsEnd(*emulator, windowsCommandLine(argv), environmentBlock());
    // Replaced is the outcome that counts as success here; with another one, the reason gets the
    // emulator's path in front.
    if (start.outcome != StartOutcome::Replaced) start.failure = "cannot start DOSBox (" + *emulator + "): " + start.failure;
    return start;
}

}  // namespace zr
