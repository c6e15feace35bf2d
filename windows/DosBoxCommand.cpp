/*
 * Turns facts about drives and folders into the words DOSBox is started with, without asking the
 * system for anything itself. buildDosBoxCommand works on one array of mounts: the letters are
 * filled in, the program's drive is chosen, paths give way to short names where needed, and the
 * start-up lines are written from the result. Those lines become -c options or the text of a
 * configuration file. Separate helpers split the emulator setting into words, join words into a
 * Windows command line and filter the environment.
 */
#include "windows/DosBoxCommand.h"

#include <algorithm>

#include "text/AsciiCase.h"
#include "text/Words.h"

namespace zr {

namespace {

constexpr int kFirstSetOnlyLetter = 4;  // E: from here a letter stands for a folder only when set
constexpr int kFirstFreeSearch = 2;     // C: where the search for a letter for the program's folder starts

char letterAt(int index) { return static_cast<char>('A' + index); }

// Three states matter: a free letter, a letter whose folder is present, and one whose folder is
// missing. The last is not mounted, yet it stays taken, so the program's folder is not placed
// there.
struct Mount {
    bool standsForFolder = false;  // else the letter is free
    FolderFacts folder{};
    bool shortName = false;        // mounted by its short name
};

// The path as a mount command carries it: a drive's root "C:\" as "C:\.", so that
// no backslash stands before the closing quote (which some builds of DOSBox read
// as a quote inside the path).
std::string mountPath(const std::string& path) {
    if (!path.empty() && path.back() == '\\') return path + ".";
    return path;
}

// The length is taken after mountPath, so the dot added to a drive's root counts: "C:\" is
// measured as 4 characters. An empty path fails, which is how a folder without a short name is
// turned down.
bool passes(const std::string& path) {
    if (path.empty() || mountPath(path).size() > kDosBoxMaxMountPath) return false;
    // DOSBox takes its command line and paths in the system's ANSI code page:
    // only ASCII passes unchanged.
    for (unsigned char c : path)
        if (c == '"' || c < 0x20 || c >= 0x7f) return false;
    return true;
}

const std::string& pathOf(const Mount& mount) {
    return mount.shortName ? mount.folder.shortPath : mount.folder.fullPath;
}

std::string percentsDoubled(const std::string& path) {
    std::string text;
    for (char c : path) {
        text += c;
        if (c == '%') text += '%';
    }
    return text;
}

// Letter C and path D:\50% give: mount C "D:\50%%" >NUL. The quotes hold a path with blanks
// together, which is why passes refuses a path that contains a quote.
std::string mountLine(char letter, const std::string& path) {
    return std::string("mount ") + letter + " \"" + percentsDoubled(mountPath(path)) + "\" >NUL";
}

std::array<Mount, kDosBoxDriveLetters> mountsOf(const DosBoxMachine& machine) {
    std::array<Mount, kDosBoxDriveLetters> mounts{};
    for (int i = 0; i < kDosBoxDriveLetters; ++i) {
        Mount& mount = mounts[static_cast<std::size_t>(i)];
        const std::optional<FolderFacts>& setting = machine.settings[static_cast<std::size_t>(i)];
        if (setting) {
            mount = {.standsForFolder = true, .folder = *setting};
        } else if (i < kFirstSetOnlyLetter) {
            mount = {.standsForFolder = true, .folder = machine.currentDirectory};
        }
    }
    return mounts;
}

// Returns 0 when no letter can be had. It may add a mount, so it has to run before paths are
// checked and lines written. With A to D set to other folders and E unset, the first loop finds
// nothing and the second mounts the current directory at E.
char placeProgramFolder(const DosBoxMachine& machine, std::array<Mount, kDosBoxDriveLetters>& mounts) {
    for (int i = 0; i < kDosBoxDriveLetters; ++i) {
        const Mount& mount = mounts[static_cast<std::size_t>(i)];
        // Identities are compared, not path text, so two spellings of one folder match. Testing
        // present first keeps free letters, which hold a default identity, out of the comparison.
        if (mount.folder.present && mount.folder.identity == machine.currentDirectory.identity) return letterAt(i);
    }
    for (int i = kFirstFreeSearch; i < kDosBoxDriveLetters; ++i) {
        Mount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.standsForFolder) continue;
        mount = {.standsForFolder = true, .folder = machine.currentDirectory};
        return letterAt(i);
    }
    return 0;
}

std::vector<std::string> startupLines(const DosBoxMachine& machine, const std::array<Mount, kDosBoxDriveLetters>& mounts,
                                      char defaultDrive) {
    std::vector<std::string> lines = {"@echo off"};
    for (int i = 0; i < kDosBoxDriveLetters; ++i) {
        const Mount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.folder.present) lines.push_back(mountLine(letterAt(i), pathOf(mount)));
    }
    lines.push_back(std::string(1, defaultDrive) + ":");
    lines.push_back(ascii::upper(machine.programName));
    lines.push_back("exit");
    return lines;
}

// The 2 is for the CR LF that ends a line in the configuration file, so "exit" counts as 6 bytes.
std::size_t startupBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 2;
    return bytes;
}

bool hasWord(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

DosBoxCommand buildDosBoxCommand(const DosBoxMachine& machine) {
    DosBoxCommand command;
    std::array<Mount, kDosBoxDriveLetters> mounts = mountsOf(machine);
    command.defaultDrive = placeProgramFolder(machine, mounts);
    if (command.defaultDrive == 0) {
        command.problem = "no drive letter is left for its folder: leave one of ZR_DRIVE_E .. ZR_DRIVE_Y unset";
        return command;
    }
    for (Mount& mount : mounts) {
        if (!mount.folder.present || passes(mount.folder.fullPath)) continue;
        if (!passes(mount.folder.shortPath)) {
            command.problem = "the folder " + mount.folder.fullPath + " is too long a path for DOSBox (at most " +
                              std::to_string(kDosBoxMaxMountPath) + " characters) and has no short name";
            return command;
        }
        mount.shortName = true;
    }
    command.lines = startupLines(machine, mounts, command.defaultDrive);
    // Over the budget, the longest path still written in full gives way to its
    // short name, until the commands fit.
    while (startupBytes(command.lines) > kDosBoxStartupBudget) {
        // Each round sets shortName on one more mount, so the loop ends after a bounded number of
        // rounds. A short name no shorter than the full path is passed over, as it would save
        // nothing. On equal lengths the lower letter is taken.
        Mount* longest = nullptr;
        for (Mount& mount : mounts)
            if (mount.folder.present && !mount.shortName && passes(mount.folder.shortPath) &&
                mount.folder.shortPath.size() < mount.folder.fullPath.size() &&
                (!longest || mount.folder.fullPath.size() > longest->folder.fullPath.size()))
                longest = &mount;
        if (!longest) {
            command.problem = "the paths of the drive folders are too long for DOSBox's start-up commands";
            return command;
        }
        longest->shortName = true;
        command.lines = startupLines(machine, mounts, command.defaultDrive);
    }

    const int ownOptions = static_cast<int>(std::count(machine.emulator.begin(), machine.emulator.end(), "-c"));
    // The user's own -c options share the limit of 11. Four lines are not mounts, so 7 mounted
    // folders still fit when the user gives no -c; an eighth folder moves the lines to the
    // configuration file.
    const bool throughConfig = ownOptions + static_cast<int>(command.lines.size()) > kDosBoxMaxStartupOptions;
    // When this is true, the configuration path built below has no folder in front, so the command
    // must be built again with privateDirectory filled in before it is used.
    command.needsPrivateDirectory = throughConfig && machine.privateDirectory.empty();
    command.argv = machine.emulator;
    if (!throughConfig) {
        for (const std::string& line : command.lines) {
            command.argv.push_back("-c");
            command.argv.push_back(line);
        }
        return command;
    }
    // Given a configuration file, DOSBox reads no other of its own accord: the one
    // it would have read is named first, so that its settings still hold.
    if (!hasWord(machine.emulator, "-conf") && !hasWord(machine.emulator, "-userconf")) {
        if (machine.localConfig) {
            command.argv.push_back("-conf");
            command.argv.push_back("dosbox.conf");
        } else {
            command.argv.push_back("-userconf");
        }
    }
    command.argv.push_back("-conf");
    command.argv.push_back(machine.privateDirectory + "\\" + kDosBoxStartupConfigName);
    command.config = "[autoexec]\r\n";
    for (const std::string& line : command.lines) command.config += line + "\r\n";
    return command;
}

// The start-up line mount C "D:\data" >NUL comes out as "mount C \"D:\data\" >NUL": its blanks and
// quotes call for quoting, while the backslash in the path stays single because no quote follows
// it.
std::string windowsCommandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& word : argv) {
        if (!line.empty()) line += ' ';
        if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += word;
            continue;
        }
        line += '"';
        // Backslashes are held back until the next character shows whether they must be doubled:
        // one before a quote comes out as three, then the quote.
        std::size_t backslashes = 0;
        for (char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled, and the quote escaped.
            line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

std::vector<std::string> emulatorWords(const std::string& setting) {
    std::size_t start = setting.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    if (setting[start] != '"') {
        // A path may hold blanks; a bare program name is followed by its options.
        std::string path = setting.substr(start);
        if (path.find_first_of("\\/:") == std::string::npos) return splitWords(path);
        while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
        return {path};
    }
    // "C:\Dos Box\DOSBox.exe" -noconsole gives the path and one option. Without a closing quote,
    // the rest of the setting is the path and there are no options.
    const std::size_t end = setting.find('"', start + 1);
    std::vector<std::string> words = {setting.substr(start + 1, end == std::string::npos ? std::string::npos
                                                                                         : end - start - 1)};
    if (end != std::string::npos)
        for (std::string& word : splitWords(setting.substr(end + 1))) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> emulatorEnvironment(const std::vector<std::string>& environment) {
    static const std::string kPrefix = "DOSBOX_";
    std::vector<std::string> kept;
    for (const std::string& entry : environment) {
        if (!ascii::startsIgnoringCase(entry, kPrefix)) kept.push_back(entry);
    }
    return kept;
}

}  // namespace zr
