#include "dossession/StartupCommand.h"

#include <algorithm>

#include "dossession/ScreenFrames.h"
#include "dossession/SpoolContract.h"
#include "text/AsciiCase.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

// How a letter's directory goes on its mount line.
enum class MountWay { Written, ThroughLink, ByShortName };

struct Mounted {
    DrivePlan plan;
    std::array<MountWay, kDosDriveLetters> ways{};
};

// The path as a mount line carries it: on Windows a drive's root "C:\" as "C:\.",
// so that no backslash stands before the closing quote (which some builds of
// DOSBox read as a quote inside the path).
std::string mountPath(const std::string& path, const HostPaths& host) {
    if (host.separator == '\\' && !path.empty() && path.back() == '\\') return path + ".";
    return path;
}

std::string percentsDoubled(const std::string& path) {
    std::string text;
    for (char c : path) {
        text += c;
        if (c == '%') text += '%';
    }
    return text;
}

std::string linkPath(const DosMachine& machine, char letter) {
    return machine.privateDirectory + machine.host.separator + letter;
}

std::string pathOnLine(const DosMachine& machine, const Mounted& mounted, int index) {
    const DriveDirectory& directory = mounted.plan.mounts[static_cast<std::size_t>(index)].directory;
    switch (mounted.ways[static_cast<std::size_t>(index)]) {
    case MountWay::ThroughLink: return linkPath(machine, driveLetter(index));
    case MountWay::ByShortName: return directory.shortPath;
    case MountWay::Written: break;
    }
    return directory.path;
}

std::string mountLine(char letter, const std::string& path, const HostPaths& host) {
    return std::string("mount ") + letter + " \"" + percentsDoubled(mountPath(path, host)) + "\" >NUL";
}

// "Y:\ZRPRINT.COM Y:": the resident printer program from the spool, spooling there.
std::string residentCommand(char spoolDrive) {
    return std::string(1, spoolDrive) + ":\\" + spool::kResidentProgram + " " + spool::spoolArgument(spoolDrive);
}

// "Y:\ZRSCREEN.COM": the screen mirror from the spool, with its argument.
std::string mirrorCommand(char spoolDrive, const char* argument = "") {
    return std::string(1, spoolDrive) + ":\\" + frames::kScreenProgram + argument;
}

// The -c options of DOSBox's words, in order.
std::vector<std::string> ownStartupLines(const std::vector<std::string>& emulator) {
    std::vector<std::string> lines;
    for (std::size_t i = 1; i + 1 < emulator.size(); ++i)
        if (emulator[i] == "-c") lines.push_back(emulator[++i]);
    return lines;
}

// DOSBox's words without their -c options.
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

std::vector<std::string> startupLines(const DosMachine& machine, const Mounted& mounted) {
    std::vector<std::string> lines = {"@echo off"};
    for (const std::string& line : ownStartupLines(machine.emulator)) lines.push_back(line);
    for (int i = 0; i < kDosDriveLetters; ++i) {
        if (!mounted.plan.mounts[static_cast<std::size_t>(i)].directory.present) continue;
        lines.push_back(mountLine(driveLetter(i), pathOnLine(machine, mounted, i), machine.host));
    }
    lines.push_back("cls");
    lines.push_back(std::string(1, mounted.plan.programDrive) + ":");
    const bool mirrored = !machine.screenChannel.empty() && mounted.plan.spoolDrive != 0;
    if (mirrored) lines.push_back(mirrorCommand(mounted.plan.spoolDrive));
    if (mounted.plan.spoolDrive != 0) lines.push_back(residentCommand(mounted.plan.spoolDrive));
    lines.push_back(ascii::upper(machine.programName));
    if (mirrored) lines.push_back(mirrorCommand(mounted.plan.spoolDrive, " /W"));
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

// The other way for a path that cannot be written out, or nothing when there is
// none (a Windows folder without a short name that passes); to save room, only a
// way that is shorter.
std::optional<MountWay> otherWay(const DriveDirectory& directory, const HostPaths& host, bool shorter = false) {
    if (host.linksForAwkwardPaths) return MountWay::ThroughLink;
    if (passesSafely(directory.shortPath, host) && (!shorter || directory.shortPath.size() < directory.path.size()))
        return MountWay::ByShortName;
    return std::nullopt;
}

// Each mounted path written out where it passes, else the other way; then, while
// the lines take more than their share, the longest path still written out goes
// the other way too (a link's path and a short name are short). Gives why not
// when a path has no way at all.
std::string chooseWays(const DosMachine& machine, Mounted& mounted, std::vector<std::string>& lines) {
    const HostPaths& host = machine.host;
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const DriveDirectory& directory = mounted.plan.mounts[static_cast<std::size_t>(i)].directory;
        if (!directory.present || passesSafely(directory.path, host)) continue;
        const std::optional<MountWay> way = otherWay(directory, host);
        if (!way)
            return "the " + std::string(host.directoryWord) + " " + directory.path + " is too long a path for DOSBox (at most " +
                   std::to_string(kMaxMountPath) + " characters) and has no short name";
        mounted.ways[static_cast<std::size_t>(i)] = *way;
    }
    lines = startupLines(machine, mounted);
    while (startupBytes(lines) > kStartupBudget) {
        int longest = -1;
        for (int i = 0; i < kDosDriveLetters; ++i) {
            const DriveDirectory& directory = mounted.plan.mounts[static_cast<std::size_t>(i)].directory;
            if (!directory.present || mounted.ways[static_cast<std::size_t>(i)] != MountWay::Written ||
                !otherWay(directory, host, true))
                continue;
            if (longest < 0 ||
                directory.path.size() > mounted.plan.mounts[static_cast<std::size_t>(longest)].directory.path.size())
                longest = i;
        }
        // Every path goes the short way already: the lines may still fit in the
        // part of DOSBox's buffer left to the user's own lines.
        if (longest < 0) break;
        mounted.ways[static_cast<std::size_t>(longest)] =
            *otherWay(mounted.plan.mounts[static_cast<std::size_t>(longest)].directory, host, true);
        lines = startupLines(machine, mounted);
    }
    return {};
}

// Given a configuration file, DOSBox reads no other of its own accord: the one it
// would have read is named first, so that its settings still hold.
std::vector<std::string> commandWords(const DosMachine& machine) {
    std::vector<std::string> argv = wordsWithoutStartupLines(machine.emulator);
    if (!hasWord(machine.emulator, "-conf") && !hasWord(machine.emulator, "-userconf")) {
        if (machine.localConfig) {
            argv.push_back("-conf");
            argv.push_back("dosbox.conf");
        } else {
            argv.push_back("-userconf");
        }
    }
    argv.push_back("-conf");
    argv.push_back(machine.privateDirectory + machine.host.separator + kStartupConfigName);
    return argv;
}

}  // namespace

bool passesSafely(const std::string& path, const HostPaths& host) {
    if (path.empty() || mountPath(path, host).size() > kMaxMountPath) return false;
    for (unsigned char c : path)
        if (c == '"' || c < 0x20 || c == 0x7f || (host.asciiOnly && c > 0x7f)) return false;
    // A backslash before the closing quote reads as a quote inside the path.
    return host.separator == '\\' || path.back() != '\\';
}

std::vector<std::string> emulatorEnvironment(const std::vector<std::string>& environment) {
    static const std::string kPrefix = "DOSBOX_";
    std::vector<std::string> kept;
    for (const std::string& entry : environment) {
        if (!ascii::startsIgnoringCase(entry, kPrefix)) kept.push_back(entry);
    }
    return kept;
}

std::string spoolDirectoryOf(const std::string& privateDirectory, const HostPaths& host) {
    return privateDirectory + host.separator + kSpoolDirectoryName;
}

DosCommand buildDosCommand(const DosMachine& machine) {
    const std::string directoryWord = machine.host.directoryWord;
    std::optional<DriveDirectory> spool;
    if (machine.printCapture)
        spool = DriveDirectory{.present = true, .path = spoolDirectoryOf(machine.privateDirectory, machine.host)};
    Mounted mounted{.plan = planDrives(machine.current, machine.settings, spool)};
    if (mounted.plan.programDrive == 0)
        return {.failure = "no drive letter is left for its " + directoryWord +
                           ": leave one of ZR_DRIVE_E .. ZR_DRIVE_Y unset"};
    if (machine.printCapture && mounted.plan.spoolDrive == 0)
        return {.defaultDrive = mounted.plan.programDrive,
                .failure = "no drive letter is left for its print jobs: leave one of ZR_DRIVE_E .. ZR_DRIVE_Y unset"};

    DosCommand command;
    command.failure = chooseWays(machine, mounted, command.lines);
    if (!command.failure.empty()) return {.failure = command.failure};
    command.defaultDrive = mounted.plan.programDrive;
    command.spoolDrive = mounted.plan.spoolDrive;
    for (int i = 0; i < kDosDriveLetters; ++i)
        if (mounted.ways[static_cast<std::size_t>(i)] == MountWay::ThroughLink)
            command.links.push_back(
                {std::string(1, driveLetter(i)), mounted.plan.mounts[static_cast<std::size_t>(i)].directory.path});
    command.argv = commandWords(machine);
    if (!machine.screenChannel.empty())
        command.config = std::string("[serial]") + machine.host.lineEnd + machine.screenChannel + machine.host.lineEnd;
    command.config += std::string("[autoexec]") + machine.host.lineEnd;
    for (const std::string& line : command.lines) command.config += line + machine.host.lineEnd;
    return command;
}

}  // namespace zr
