#include "posix/DosSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "text/MessageText.h"
#include "text/Words.h"
#include "dossession/ScreenChoice.h"
#include "dossession/ScreenFrames.h"
#include "dossession/StartupCommand.h"
#include "posix/PathText.h"
#include "posix/EarlierSpools.h"
#include "posix/EmulatorLog.h"
#include "posix/EmulatorWatch.h"
#include "posix/FileDescriptor.h"
#include "posix/HeldSignals.h"
#include "posix/HelperProgram.h"
#include "posix/PosixPrintJobStore.h"
#include "posix/PrivateDirectory.h"
#include "posix/PrivatePlace.h"
#include "posix/ProcessSettings.h"
#include "posix/QuietTerminal.h"
#include "posix/ScreenPty.h"
#include "posix/SpoolCollection.h"
#include "posix/SpoolWatch.h"
#include "dossession/SpoolContract.h"
#include "posix/SupervisedChild.h"

extern char** environ;

ZR_PLACEMENT(after_screen);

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

DriveDirectory directoryFacts(const std::string& path, const std::string& absolute) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {.path = absolute};
    return {.present = true,
            .path = absolute,
            .identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}};
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The emulator as the user knows it: "DOSBox" for dosbox, else its file's name.
std::string runnerName(const std::string& emulator) {
    const std::string name = baseName(emulator);
    return name == kDefaultEmulator ? "DOSBox" : name;
}

// The bytes of a file, or nothing (errno says why).
std::optional<std::string> fileBytes(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// The spool with the resident program in it, the links and the configuration file.
bool fill(PrivateDirectory& directory, const DosCommand& command, const std::string& residentProgram,
          const std::string& screenProgram) {
    if (!directory.addDirectory(kSpoolDirectoryName)) return false;
    if (!directory.addFile(std::string(kSpoolDirectoryName) + "/" + spool::kResidentProgram, residentProgram))
        return false;
    if (!screenProgram.empty() &&
        !directory.addFile(std::string(kSpoolDirectoryName) + "/" + frames::kScreenProgram, screenProgram))
        return false;
    for (const DosLink& link : command.links)
        if (!directory.addLink(link.name, link.target)) return false;
    return directory.addFile(kStartupConfigName, command.config);
}

DosMachine machineFacts(const std::string& path, const std::vector<std::string>& emulator,
                        const std::string& currentDirectory, const SettingLookup& setting) {
    DosMachine machine{.host = kPosixPaths, .emulator = emulator, .current = directoryFacts(".", currentDirectory)};
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const std::string value = settingOr(setting, std::string("ZR_DRIVE_") + driveLetter(i));
        if (!value.empty())
            machine.settings[static_cast<std::size_t>(i)] = directoryFacts(value, absolutePath(value, currentDirectory));
    }
    machine.programName = baseName(path);
    struct stat info {};
    machine.localConfig = ::stat("dosbox.conf", &info) == 0 && S_ISREG(info.st_mode);
    return machine;
}

std::string refusal(const std::string& program, const std::string& why) {
    return program + " is a DOS program, and " + why;
}

SignalSeen seen(int signal) { return {.number = signal, .name = signalName(signal)}; }

// The emulator's program file and words, or why there is none.
struct Emulator {
    std::string file{};
    std::vector<std::string> words{};
    std::string failure{};
};

Emulator chooseEmulator(const SettingLookup& setting) {
    std::vector<std::string> words = splitWords(settingOr(setting, "ZR_DOS_EMULATOR"));
    const bool chosen = !words.empty();
    if (!chosen) words = {kDefaultEmulator};
    const std::optional<std::string> file = findEmulator(words[0], setting);
    if (file) return {.file = *file, .words = words};
    if (chosen)
        return {.failure = "the emulator in ZR_DOS_EMULATOR (" + shownText(words[0]) +
                           ") cannot be run: install dosbox, or correct ZR_DOS_EMULATOR"};
    return {.failure = "no DOS emulator was found: install dosbox (apt-get install dosbox), or name one in ZR_DOS_EMULATOR"};
}

std::string notInstalled(const std::string& file, const std::string& packageDirectory) {
    return file + " is not installed: not in " + packageDirectory + " nor in " + packageDirectory + "/../" +
           spool::kInstallDirectory;
}

// The emulator's environment: this process's, less the emulator's own settings;
// without a window, its video and sound drivers those that need no display.
std::vector<std::string> emulatorEnvironmentHere(bool headless) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (headless && (text.starts_with("SDL_VIDEODRIVER=") || text.starts_with("SDL_AUDIODRIVER="))) continue;
        environment.emplace_back(*entry);
    }
    if (headless) {
        environment.emplace_back("SDL_VIDEODRIVER=dummy");
        environment.emplace_back("SDL_AUDIODRIVER=dummy");
    }
    return emulatorEnvironment(environment);
}

// A file of the package read whole, or why not: only from a place no one else
// could have put it (posix/HelperProgram.h).
struct PackageBytes {
    std::string bytes{};
    std::string failure{};
};

PackageBytes packageBytes(const char* name, const std::string& packageDirectory) {
    const std::optional<std::string> found = findPackageFile(name, packageDirectory);
    if (!found) return {.failure = notInstalled(name, packageDirectory)};
    const UsableFile file = usablePackageFile(name, *found);
    if (file.path.empty()) return {.failure = file.failure};
    const std::optional<std::string> bytes = fileBytes(file.path);
    if (!bytes) return {.failure = file.path + " cannot be read: " + std::strerror(errno)};
    return {.bytes = *bytes};
}

}  // namespace

struct DosSession::Parts {
    std::string runner;
    std::string helper;  // the print helper's file; empty when it is not installed
    std::string helperFailure;
    PrivateDirectory privateDirectory;
    std::string logPath;
    std::string logFailure;
    std::unique_ptr<HeldSignals> signals;
    std::unique_ptr<QuietTerminal> quiet;
    pid_t pid = -1;
    EarlierJobs earlier;
    FileDescriptor spool;  // the spool directory, for its room to be watched
    std::unique_ptr<SpoolWatch> watch;
    std::unique_ptr<ScreenPty> screen;  // the screen goes to the terminal on this line
    EmulatorWatch emulatorWatch;        // ends a windowless DOSBox should this process be killed
};

DosSession::DosSession(SettingLookup setting, std::string packageDirectory, DosScreenRunner* screen)
    : setting_(std::move(setting)),
      packageDirectory_(std::move(packageDirectory)),
      screen_(screen),
      parts_(std::make_unique<Parts>()) {}

DosSession::~DosSession() = default;

std::vector<std::string> DosSession::printJob(const std::string& job, int& signal) const {
    const Parts& p = *parts_;
    if (p.helper.empty()) return {job + ": no PDF made: " + p.helperFailure};
    const HelperRun run = runHelper(p.helper, {kPrintHelper, "job", job});
    if (!run.ran) return {job + ": no PDF made: " + run.failure};
    signal = run.signalReceived;
    std::vector<std::string> lines = run.lines;
    if (lines.empty() && run.status != 0 && signal == 0)
        lines.push_back(job + ": " + kPrintHelper + " ended with status " + std::to_string(run.status));
    return lines;
}

std::vector<PrintedJob> DosSession::printJobs(const std::vector<CollectedJob>& jobs, int& signal) const {
    std::vector<PrintedJob> printed;
    for (const CollectedJob& job : jobs) {
        PrintedJob one{.file = job.path,
                       .dropped = job.dropped,
                       .cut = job.dropped == 0 ? JobCut::None : job.reachedLimit ? JobCut::AtTheLimit : JobCut::SpoolFull};
        if (signal == 0)
            one.lines = printJob(job.path, signal);
        else
            one.printed = false;
        printed.push_back(std::move(one));
    }
    return printed;
}

void DosSession::keepJobsLeft(SupervisedEnd& end) {
    PrivateDirectory& privateDirectory = parts_->privateDirectory;
    // What the spool holds besides the jobs goes first: the place left holds the
    // jobs alone.
    const FileDescriptor spoolDirectory(
        ::openat(privateDirectory.descriptor(), kSpoolDirectoryName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    for (const char* name : {spool::kResidentMarker, spool::kExitRecord, spool::kResidentProgram, spool::kStopMarker,
                             frames::kScreenProgram})
        ::unlinkat(spoolDirectory.get(), name, 0);
    if (const std::optional<std::string> moved = privateDirectory.moveOut(kSpoolDirectoryName, kJobsLeftPrefix)) {
        end.jobsLeftIn = *moved;
        return;
    }
    // Where even that fails, the spool stays where it is, named, until a later run
    // finds it unlocked and collects it.
    end.jobsLeftIn = spoolDirectoryOf(privateDirectory.path()) + " (" + std::strerror(errno) +
                     ": the next DOS run collects them)";
    privateDirectory.leave();
}

std::string DosSession::prepare(const std::string& path, const std::vector<std::string>& words,
                                const std::string& residentProgram, const std::string& screenProgram,
                                std::vector<std::string>& argv) {
    const std::optional<std::string> current = currentDirectory();
    if (!current) return std::string("the current directory cannot be named: ") + std::strerror(errno);
    DosMachine machine = machineFacts(path, words, *current, setting_);
    const PrivatePlace place = choosePrivatePlace(setting_("XDG_RUNTIME_DIR"), setting_("TMPDIR"));
    if (place.path.empty()) return "no safe place for its start-up files: " + place.failure;
    // What runs that were cut short left there is collected before it is tidied.
    const std::optional<std::string> printDir = printDirectory(
        {.printDir = setting_("ZR_PRINT_DIR"), .dataHome = setting_("XDG_DATA_HOME"), .home = setting_("HOME")});
    std::optional<PosixPrintJobStore> store;
    if (printDir) store.emplace(*printDir);
    parts_->earlier = collectEarlierSpools(place.path, kPrivateDirectoryPrefix, kJobsLeftPrefix, store ? &*store : nullptr);
    PrivateDirectory& directory = parts_->privateDirectory;
    if (!directory.make(place.path, kPrivateDirectoryPrefix))
        return "its start-up files cannot be made in " + place.path + ": " + std::strerror(errno);
    machine.privateDirectory = directory.path();
    if (parts_->screen) machine.screenChannel = parts_->screen->serialSetting();
    const DosCommand command = buildDosCommand(machine);
    if (!command.failure.empty()) return command.failure;
    if (!fill(directory, command, residentProgram, screenProgram))
        return "its start-up files cannot be made in " + directory.path() + ": " + std::strerror(errno);
    argv = command.argv;
    return {};
}

ProgramStart DosSession::start(const std::string& path) {
    const std::string program = baseName(path);
    const auto refused = [&](const std::string& why) {
        parts_ = std::make_unique<Parts>();  // nothing of the run is left
        return ProgramStart{.outcome = StartOutcome::Refused, .failure = refusal(program, why)};
    };
    const std::optional<DosScreenPlace> place = dosScreenPlace(setting_(kDosScreenSetting));
    if (!place)
        return refused(std::string(kDosScreenSetting) + "=" + settingOr(setting_, kDosScreenSetting) +
                       " is not a place for its screen: ZR_DOS_SCREEN=terminal shows it in this terminal, "
                       "ZR_DOS_SCREEN=window in DOSBox's own window");
    const bool inTerminal = *place == DosScreenPlace::Terminal;
    if (inTerminal && !screen_)
        return refused("its screen cannot be shown in this terminal: set ZR_DOS_SCREEN=window for DOSBox's window");
    const Emulator emulator = chooseEmulator(setting_);
    if (!emulator.failure.empty()) return refused(emulator.failure);
    if (!inTerminal && !displayThere(setting_))
        return refused("the emulator needs a display: run under X (over SSH: ssh -X), or set SDL_VIDEODRIVER, "
                       "or leave ZR_DOS_SCREEN unset (or ZR_DOS_SCREEN=terminal) to run it in this terminal");
    const PackageBytes resident = packageBytes(spool::kResidentProgram, packageDirectory_);
    if (!resident.failure.empty()) return refused("its printer capture " + resident.failure);
    // The print helper, where it is installed, must be one that no one else could
    // have put there.
    UsableFile helperFile;
    if (const std::optional<std::string> helper = findHelper(kPrintHelper, packageDirectory_)) {
        helperFile = usablePackageFile(kPrintHelper, *helper);
        if (helperFile.path.empty()) return refused("its print helper " + helperFile.failure);
    }
    // The screen mirror, in the terminal, as safe a file as the printer capture.
    PackageBytes mirror;
    if (inTerminal) {
        mirror = packageBytes(frames::kScreenProgram, packageDirectory_);
        if (!mirror.failure.empty())
            return refused("its screen mirror " + mirror.failure + " (ZR_DOS_SCREEN=window shows it in DOSBox's window)");
        parts_->screen = std::make_unique<ScreenPty>();
        if (std::string failure; !parts_->screen->open(failure)) return refused(failure);
    }
    std::vector<std::string> argv;
    if (const std::string failure = prepare(path, emulator.words, resident.bytes, mirror.bytes, argv);
        !failure.empty())
        return refused(failure);
    argv[0] = emulator.file;
    parts_->helper = helperFile.path;
    if (parts_->helper.empty()) parts_->helperFailure = notInstalled(kPrintHelper, packageDirectory_);
    return launch(program, argv, inTerminal);
}

ProgramStart DosSession::launch(const std::string& program, const std::vector<std::string>& argv, bool inTerminal) {
    Parts& p = *parts_;
    p.runner = runnerName(argv[0]);
    EmulatorLog log = openEmulatorLog(emulatorLogPath({.stateHome = setting_("XDG_STATE_HOME"), .home = setting_("HOME")}));
    p.logPath = log.path;
    p.logFailure = log.failure;

    // From before the start: a signal that comes meanwhile waits for the emulator.
    std::fflush(nullptr);
    p.signals = std::make_unique<HeldSignals>();
    const ChildStart child = startChild(argv[0], argv, emulatorEnvironmentHere(inTerminal), log.file.get(),
                                        p.privateDirectory.descriptor());
    if (child.pid < 0) {
        // A signal that came meanwhile takes its course now, as it would have.
        if (const int late = p.signals->release()) ::raise(late);
        parts_ = std::make_unique<Parts>();
        return {.outcome = StartOutcome::RunnerFailed,
                .failure = "the DOS emulator did not start, so " + program + " did not run: " + child.failure};
    }
    p.pid = child.pid;
    p.spool = FileDescriptor(::openat(p.privateDirectory.descriptor(), kSpoolDirectoryName,
                                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (p.spool.valid()) p.watch = std::make_unique<SpoolWatch>(p.spool.get());
    // In the terminal, the screen runner has the keys; else they are kept quiet.
    if (inTerminal)
        p.emulatorWatch.start(child.pid, kChildGrace);
    else
        p.quiet = std::make_unique<QuietTerminal>();
    return {.outcome = StartOutcome::Running, .runner = p.runner, .inTerminal = inTerminal};
}

SupervisedEnd DosSession::finish() {
    Parts& p = *parts_;
    const SettingLookup& setting = setting_;
    const auto lookAtSpool = [&p] {
        if (p.watch) p.watch->look();
    };
    SupervisedEnd end{.runner = p.runner, .log = p.logPath, .logFailure = p.logFailure};
    ChildEnd child;
    if (p.screen) {
        const ScreenRunEnd run = screen_->run({.emulator = p.pid,
                                               .channel = p.screen->channel(),
                                               .signals = p.signals.get(),
                                               .beforeReap = [&p] { p.emulatorWatch.release(); },
                                               .meanwhile = lookAtSpool});
        child = run.child;
        end.leftFromMenu = run.ending == SessionEnding::LeftByUser;
        end.screenUnanswered = run.ending == SessionEnding::Unanswered;
    } else {
        child = superviseChild(p.pid, *p.signals, kChildGrace, lookAtSpool);
    }
    end.runnerStatus = child.status;
    if (child.signal) end.runnerSignal = seen(*child.signal);
    const std::string printer = settingOr(setting, "ZR_PRINTER");
    if (!printer.empty()) end.printer = printer;

    if (p.watch) end.spoolStopped = p.watch->stopped();
    end.home = settingOr(setting, "HOME");
    const FileDescriptor spoolDirectory(::openat(p.privateDirectory.descriptor(), kSpoolDirectoryName,
                                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const SpoolContents contents = readSpool(spoolDirectory.get());
    end.captured = contents.resident;
    end.exitCode = contents.exitCode;
    CollectedJobs collected;
    const std::optional<std::string> directory = printDirectory(
        {.printDir = setting("ZR_PRINT_DIR"), .dataHome = setting("XDG_DATA_HOME"), .home = setting("HOME")});
    if (directory) {
        end.printDirectory = *directory;
        PosixPrintJobStore store(*directory);
        collected = collectJobs(spoolDirectory.get(), contents.jobs, store);
    } else if (!contents.jobs.empty()) {
        collected.failure = "there is no print directory: ZR_PRINT_DIR, XDG_DATA_HOME and HOME are unset";
        for (const spool::JobFile& job : contents.jobs) collected.left.push_back(spool::jobFileName(job.number, job.state));
    }
    int printSignal = 0;
    end.jobs = printJobs(collected.stored, printSignal);
    end.earlierJobs = printJobs(p.earlier.stored, printSignal);
    end.earlierJobsLeftIn = p.earlier.leftIn;
    end.printingStopped = printSignal != 0;
    if (!collected.left.empty()) {
        end.jobsNotStored = collected.failure;
        end.jobsLeft = collected.left;
        keepJobsLeft(end);
    }
    p.privateDirectory.remove();

    if (p.quiet) p.quiet->release();
    const int late = p.signals->release();
    const int received = child.received != 0 ? child.received : printSignal != 0 ? printSignal : late;
    if (received != 0) end.signalReceived = seen(received);
    return end;
}

}  // namespace zr
