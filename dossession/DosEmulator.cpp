#include "dossession/DosEmulator.h"

#include <algorithm>

#include "text/AsciiCase.h"
#include "dossession/SpoolContract.h"

namespace zr {

namespace {

constexpr int kFirstSetOnlyLetter = 4;  // E: from here a letter stands for a directory only when set
constexpr int kFirstFreeSearch = 2;     // C: where the search for a letter for the program's directory starts
constexpr int kLastLetter = kDosDriveLetters - 1;  // Y: where the search for the spool's letter starts

char letterAt(int index) { return static_cast<char>('A' + index); }

// One drive letter as the emulator will have it.
struct Mount {
    bool standsForDirectory = false;  // else the letter is free
    bool present = false;             // the directory is there: the letter is mounted
    std::string directory;            // absolute
    FileIdentity identity{};
    bool throughLink = false;
};

std::string percentsDoubled(const std::string& path) {
    std::string text;
    for (char c : path) {
        text += c;
        if (c == '%') text += '%';
    }
    return text;
}

std::string mountLine(char letter, const std::string& path) {
    return std::string("mount ") + letter + " \"" + percentsDoubled(path) + "\" >NUL";
}

std::string linkPath(const std::string& privateDirectory, char letter) {
    return privateDirectory + "/" + letter;
}

std::array<Mount, kDosDriveLetters> mountsOf(const DosMachine& machine) {
    std::array<Mount, kDosDriveLetters> mounts{};
    for (int i = 0; i < kDosDriveLetters; ++i) {
        Mount& mount = mounts[static_cast<std::size_t>(i)];
        const std::optional<std::string>& setting = machine.settings[static_cast<std::size_t>(i)];
        if (!setting) {
            if (i >= kFirstSetOnlyLetter) continue;
            mount = {.standsForDirectory = true, .present = true, .directory = machine.currentDirectory,
                     .identity = machine.currentIdentity};
            continue;
        }
        const auto facts = machine.directories.find(*setting);
        mount.standsForDirectory = true;
        mount.directory = absolutePath(*setting, machine.currentDirectory);
        if (facts != machine.directories.end() && facts->second.present) {
            mount.present = true;
            mount.identity = facts->second.identity;
        }
    }
    return mounts;
}

// The program's drive: the first mounted letter that is the current directory,
// else the first free letter from C, which then gets the current directory.
char placeProgramDirectory(const DosMachine& machine, std::array<Mount, kDosDriveLetters>& mounts) {
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const Mount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.present && mount.identity == machine.currentIdentity) return letterAt(i);
    }
    for (int i = kFirstFreeSearch; i < kDosDriveLetters; ++i) {
        Mount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.standsForDirectory) continue;
        mount = {.standsForDirectory = true, .present = true, .directory = machine.currentDirectory,
                 .identity = machine.currentIdentity};
        return letterAt(i);
    }
    return 0;
}

// The spool's drive: the last letter from E that stands for no directory, which
// then gets the spool.
char placeSpool(const DosMachine& machine, std::array<Mount, kDosDriveLetters>& mounts) {
    for (int i = kLastLetter; i >= kFirstSetOnlyLetter; --i) {
        Mount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.standsForDirectory) continue;
        mount = {.standsForDirectory = true, .present = true, .directory = spoolDirectoryOf(machine.privateDirectory)};
        return letterAt(i);
    }
    return 0;
}

std::string programCommand(const std::string& name) {
    return ascii::upper(name);
}

// "Y:\ZRPRINT.COM Y:": the resident printer program from the spool, spooling there.
std::string residentCommand(char spoolDrive) {
    return std::string(1, spoolDrive) + ":\\" + spool::kResidentProgram + " " + spool::spoolArgument(spoolDrive);
}

// The -c options of the emulator's words, in order.
std::vector<std::string> ownStartupLines(const std::vector<std::string>& emulator) {
    std::vector<std::string> lines;
    for (std::size_t i = 1; i + 1 < emulator.size(); ++i)
        if (emulator[i] == "-c") lines.push_back(emulator[++i]);
    return lines;
}

// The emulator's words without their -c options.
std::vector<std::string> wordsWithoutStartupLines(const std::vector<std::string>& emulator) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < emulator.size(); ++i) {
        if (i > 0 && emulator[i] == "-c" && i + 1 < emulator.size()) {
            ++i;
            continue;
        }
        words.push_back(emulator[i]);
    }
    return words;
}

std::vector<std::string> startupLines(const DosMachine& machine, const std::array<Mount, kDosDriveLetters>& mounts,
                                      const DosCommand& command) {
    std::vector<std::string> lines = {"@echo off"};
    for (const std::string& line : ownStartupLines(machine.emulator)) lines.push_back(line);
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const Mount& mount = mounts[static_cast<std::size_t>(i)];
        if (!mount.present) continue;
        const char letter = letterAt(i);
        lines.push_back(mountLine(letter, mount.throughLink ? linkPath(machine.privateDirectory, letter)
                                                            : mount.directory));
    }
    lines.push_back("cls");
    lines.push_back(std::string(1, command.defaultDrive) + ":");
    lines.push_back(residentCommand(command.spoolDrive));
    lines.push_back(programCommand(machine.programName));
    lines.push_back("exit");
    return lines;
}

std::size_t startupBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 2;
    return bytes;
}

bool hasWord(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

std::string absolutePath(const std::string& path, const std::string& currentDirectory) {
    const std::string joined = !path.empty() && path[0] == '/' ? path : currentDirectory + "/" + path;
    std::string result;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (!part.empty() && part != ".") result += "/" + part;
        start = end + 1;
    }
    return result.empty() ? "/" : result;
}

bool passesSafely(const std::string& path) {
    if (path.size() > kMaxMountPath) return false;
    for (unsigned char c : path)
        if (c == '"' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::string> emulatorEnvironment(const std::vector<std::string>& environment) {
    static const std::string kPrefix = "DOSBOX_";
    std::vector<std::string> kept;
    for (const std::string& entry : environment) {
        if (!ascii::startsIgnoringCase(entry, kPrefix)) kept.push_back(entry);
    }
    return kept;
}

std::string spoolDirectoryOf(const std::string& privateDirectory) {
    return privateDirectory + "/" + kSpoolDirectoryName;
}

DosCommand buildDosCommand(const DosMachine& machine) {
    DosCommand command;
    std::array<Mount, kDosDriveLetters> mounts = mountsOf(machine);
    command.defaultDrive = placeProgramDirectory(machine, mounts);
    if (command.defaultDrive == 0) return command;
    command.spoolDrive = placeSpool(machine, mounts);
    if (command.spoolDrive == 0) return command;

    for (Mount& mount : mounts) mount.throughLink = mount.present && !passesSafely(mount.directory);
    command.lines = startupLines(machine, mounts, command);
    // Over the budget, the longest path still written out goes through a link,
    // until the commands fit (a link's path is short).
    while (startupBytes(command.lines) > kStartupBudget) {
        Mount* longest = nullptr;
        for (Mount& mount : mounts)
            if (mount.present && !mount.throughLink && (!longest || mount.directory.size() > longest->directory.size()))
                longest = &mount;
        if (!longest) break;
        longest->throughLink = true;
        command.lines = startupLines(machine, mounts, command);
    }
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const Mount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.present && mount.throughLink) command.links.push_back({std::string(1, letterAt(i)), mount.directory});
    }

    // Given a configuration file, the emulator reads no other of its own accord:
    // the one it would have read is named first, so that its settings still hold.
    command.argv = wordsWithoutStartupLines(machine.emulator);
    if (!hasWord(machine.emulator, "-conf") && !hasWord(machine.emulator, "-userconf")) {
        if (machine.localConfig) {
            command.argv.push_back("-conf");
            command.argv.push_back("dosbox.conf");
        } else {
            command.argv.push_back("-userconf");
        }
    }
    command.argv.push_back("-conf");
    command.argv.push_back(machine.privateDirectory + "/" + kStartupConfigName);
    command.config = "[autoexec]\n";
    for (const std::string& line : command.lines) command.config += line + "\n";
    return command;
}

}  // namespace zr
