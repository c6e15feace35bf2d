#include "platform/posix/DosStart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/posix/DosEmulator.h"
#include "platform/posix/PrivateDirectory.h"
#include "platform/posix/PrivatePlace.h"
#include "platform/posix/ProcessSettings.h"

extern char** environ;

namespace zr {

namespace {

constexpr const char* kDefaultEmulator = "dosbox";
constexpr const char* kDefaultSearchPath = "/bin:/usr/bin";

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

// The links and the configuration file of the command.
bool fill(PrivateDirectory& directory, const DosCommand& command) {
    for (const DosLink& link : command.links)
        if (!directory.addLink(link.name, link.target)) return false;
    return command.config.empty() || directory.addFile(kStartupConfigName, command.config);
}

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
        const PrivatePlace place = choosePrivatePlace(setting("XDG_RUNTIME_DIR"), setting("TMPDIR"));
        if (place.path.empty()) return {.reason = refusal(program, "no safe place for its start-up files: " + place.problem)};
        if (!privateDirectory.make(place.path, kPrivateDirectoryPrefix))
            return {.reason = refusal(program, "its start-up files cannot be made in " + place.path + ": " +
                                                   std::strerror(errno))};
        machine.privateDirectory = privateDirectory.path();
        command = buildDosCommand(machine);
        if (!fill(privateDirectory, command))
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
    // The emulator keeps the private directory, and its lock, for as long as it runs.
    if (!privateDirectory.made() || privateDirectory.keepAcrossExec()) ::execve(emulator->c_str(), argv.data(), envp.data());
    const int error = errno;
    if (savedOutput >= 0) {
        ::dup2(savedOutput, STDOUT_FILENO);
        ::close(savedOutput);
    }
    privateDirectory.remove();
    return {.reason = "cannot start the DOS emulator " + *emulator + ": " + std::strerror(error)};
}

}  // namespace zr
