#include "platform/posix/DosStart.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/posix/DosEmulator.h"
#include "platform/posix/ProcessSettings.h"

extern char** environ;

namespace zr {

namespace {

constexpr const char* kDefaultEmulator = "dosbox";
constexpr const char* kDefaultSearchPath = "/bin:/usr/bin";
constexpr const char* kDefaultTemporary = "/tmp";
// A temporary directory longer than this is not used for the private directory,
// whose links must stay well inside the longest mount path.
constexpr std::size_t kMaxTemporaryPath = 100;
constexpr std::size_t kUniqueSuffix = 6;  // the XXXXXX of mkdtemp

std::string settingOr(const SettingLookup& setting, const std::string& name) {
    const std::optional<std::string> value = setting(name);
    return value ? *value : std::string();
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The emulator's program file: a name with a slash as it is, else the first
// executable file of that name on the search path (an empty entry is the current
// directory).
std::optional<std::string> findEmulator(const std::string& word, const SettingLookup& setting) {
    if (word.find('/') != std::string::npos) return isExecutableFile(word) ? std::optional(word) : std::nullopt;
    const std::optional<std::string> searchPath = setting("PATH");
    const std::string path = searchPath ? *searchPath : kDefaultSearchPath;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(':', start);
        const std::string directory = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + word;
        if (isExecutableFile(candidate)) return candidate;
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
}

bool displayThere(const SettingLookup& setting) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (!settingOr(setting, name).empty()) return true;
    return false;
}

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

DirectoryFacts factsOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return {.present = true, .identity = identityOf(info)};
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Where the private directory goes: TMPDIR when its path passes safely onto a
// start-up command, else /tmp.
std::string temporaryDirectory(const SettingLookup& setting) {
    const std::string value = settingOr(setting, "TMPDIR");
    if (!value.empty() && value[0] == '/') {
        const std::string path = absolutePath(value, "/");
        if (path.size() <= kMaxTemporaryPath && passesSafely(path)) return path;
    }
    return kDefaultTemporary;
}

// The process that made the private directory `name`, or 0 when the name is no
// such directory's.
pid_t makerOf(const std::string& name) {
    const std::string prefix = kPrivateDirectoryPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() - dash - 1 != kUniqueSuffix) return 0;
    pid_t pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

// Empties and removes the private directory `name` inside the open directory
// `parent`. Only its own entries go: links are removed, not followed.
void removePrivateDirectory(int parent, const std::string& name) noexcept {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return;
    }
    std::vector<std::string> entries;
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries.emplace_back(entry->d_name);
    for (const std::string& entry : entries) ::unlinkat(::dirfd(listing), entry.c_str(), 0);
    ::closedir(listing);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// The private directories of this user whose emulator has ended. Tidying is no
// part of the start: whatever goes wrong here is left as it is.
void removeLeftovers(const std::string& temporary) noexcept {
    const int parent = ::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return;
    const int copy = ::fcntl(parent, F_DUPFD_CLOEXEC, 0);
    DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0) ::close(copy);
        ::close(parent);
        return;
    }
    std::vector<std::string> ended;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t maker = makerOf(entry->d_name);
        if (maker <= 0 || (::kill(maker, 0) == 0 || errno != ESRCH)) continue;
        struct stat info {};
        if (::fstatat(parent, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == ::geteuid())
            ended.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& name : ended) removePrivateDirectory(parent, name);
    ::close(parent);
}

// The private directory with the command's links and configuration file.
class PrivateDirectory {
public:
    ~PrivateDirectory() {
        if (!kept_) remove();
    }

    // Makes the directory; false (and errno) when that failed.
    bool make(const std::string& temporary) {
        removeLeftovers(temporary);
        std::string pattern = temporary + "/" + kPrivateDirectoryPrefix + std::to_string(::getpid()) + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return false;
        path_ = pattern;
        return true;
    }

    bool fill(const DosCommand& command) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        bool filled = true;
        for (const DosLink& link : command.links)
            filled = filled && ::symlinkat(link.target.c_str(), fd, link.name.c_str()) == 0;
        if (filled && !command.config.empty()) filled = writeFile(fd, kStartupConfigName, command.config);
        const int error = errno;
        ::close(fd);
        errno = error;
        return filled;
    }

    const std::string& path() const { return path_; }
    // The emulator takes the directory over: it stays after this process is given up.
    void keep() { kept_ = true; }
    void remove() noexcept {
        if (path_.empty()) return;
        const std::size_t slash = path_.rfind('/');
        const std::string parent = slash == 0 ? std::string("/") : path_.substr(0, slash);
        const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            removePrivateDirectory(fd, path_.substr(slash + 1));
            ::close(fd);
        }
        path_.clear();
    }

private:
    static bool writeFile(int directory, const char* name, const std::string& text) {
        const int fd = ::openat(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return false;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const int error = errno;
                ::close(fd);
                errno = error;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return ::close(fd) == 0;
    }

    std::string path_;
    bool kept_ = false;
};

DosMachine machineFacts(const std::string& path, const std::vector<std::string>& emulator,
                        const std::string& currentDirectory, const SettingLookup& setting) {
    DosMachine machine;
    machine.emulator = emulator;
    machine.currentDirectory = currentDirectory;
    machine.currentIdentity = factsOf(".").identity;
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const std::string value = settingOr(setting, std::string("ZR_DRIVE_") + static_cast<char>('A' + i));
        if (value.empty()) continue;
        machine.settings[static_cast<std::size_t>(i)] = value;
        machine.directories[value] = factsOf(value);
    }
    machine.programName = baseName(path);
    struct stat info {};
    machine.localConfig = ::stat("dosbox.conf", &info) == 0 && S_ISREG(info.st_mode);
    return machine;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string refusal(const std::string& program, const std::string& why) {
    return program + " is a DOS program, and " + why;
}

}  // namespace

ProgramStart startDosProgram(const std::string& path, const SettingLookup& setting) {
    const std::string program = baseName(path);
    const std::string named = settingOr(setting, "ZR_DOS_EMULATOR");
    std::vector<std::string> words = splitWords(named);
    const bool chosen = !words.empty();
    if (!chosen) words = {kDefaultEmulator};

    const std::optional<std::string> emulator = findEmulator(words[0], setting);
    if (!emulator) {
        if (chosen)
            return {.reason = refusal(program, "the emulator in ZR_DOS_EMULATOR (" + words[0] +
                                                   ") cannot be run: install dosbox, or correct ZR_DOS_EMULATOR")};
        return {.reason = refusal(program, "no DOS emulator was found: install dosbox (apt-get install dosbox), "
                                           "or name one in ZR_DOS_EMULATOR")};
    }
    if (!displayThere(setting))
        return {.reason = refusal(program, "the emulator needs a display: run under X (over SSH: ssh -X), "
                                           "or set SDL_VIDEODRIVER")};

    const std::optional<std::string> current = currentDirectory();
    if (!current)
        return {.reason = refusal(program, std::string("the current directory cannot be named: ") +
                                               std::strerror(errno))};
    DosMachine machine = machineFacts(path, words, *current, setting);
    DosCommand command = buildDosCommand(machine);
    if (command.defaultDrive == 0)
        return {.reason = refusal(program, "no drive letter is left for its directory: leave one of "
                                           "ZR_DRIVE_E .. ZR_DRIVE_Y unset")};

    PrivateDirectory privateDirectory;
    if (command.needsPrivateDirectory) {
        const std::string temporary = temporaryDirectory(setting);
        if (!privateDirectory.make(temporary))
            return {.reason = refusal(program, "its start-up files cannot be made in " + temporary + ": " +
                                                   std::strerror(errno))};
        machine.privateDirectory = privateDirectory.path();
        command = buildDosCommand(machine);
        if (!privateDirectory.fill(command))
            return {.reason = refusal(program, "its start-up files cannot be made in " + privateDirectory.path() +
                                                   ": " + std::strerror(errno))};
    }

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    environment = emulatorEnvironment(environment);
    std::vector<char*> argv = pointersTo(command.argv);
    std::vector<char*> envp = pointersTo(environment);

    // The emulator's log lines on standard output are not the user's business; what
    // it says on standard error stays on the terminal.
    std::fflush(nullptr);
    const int savedOutput = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDOUT_FILENO);
        ::close(nowhere);
    }
    privateDirectory.keep();
    ::execve(emulator->c_str(), argv.data(), envp.data());
    const int error = errno;
    if (savedOutput >= 0) {
        ::dup2(savedOutput, STDOUT_FILENO);
        ::close(savedOutput);
    }
    privateDirectory.remove();
    return {.reason = "cannot start the DOS emulator " + *emulator + ": " + std::strerror(error)};
}

}  // namespace zr
