// Finding ZR.EXE in the current directory and starting it in this process's place:
// a native program with execv, a DOS program through the DOS emulator.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/posix/PosixPrograms.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

constexpr auto kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
constexpr auto kPlain = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
const std::string kDosProgram = std::string("MZ\x6c\x01\x01\x00\x00\x00", 8);

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

class ProgramDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zr-programs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "work");
        fs::create_directories(dir_ / "record");
        fs::create_directories(dir_ / "tmp");
        previous_ = fs::current_path();
        fs::current_path(dir_ / "work");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& content, fs::perms perms) {
        std::ofstream(work() / name, std::ios::binary) << content;
        fs::permissions(work() / name, perms);
    }
    fs::path work() const { return dir_ / "work"; }
    fs::path record() const { return dir_ / "record"; }

    // A stand-in for the emulator: records its arguments (each ending in a zero
    // byte), its environment, the configuration files it is given and whether its
    // standard output reaches anyone, then ends with status 7.
    std::string recordingEmulator() {
        const fs::path script = dir_ / "emulator";
        const std::string r = record().string();
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\0' \"$@\" > '" << r << "/args'\n"
                              << "env -0 > '" << r << "/env'\n"
                              << "previous=\n"
                              << "for a in \"$@\"; do\n"
                              << "  [ \"$previous\" = -conf ] && cat \"$a\" >> '" << r << "/config' 2>/dev/null\n"
                              << "  previous=$a\n"
                              << "done\n"
                              << "echo 'the log on standard output'\n"
                              << "echo 'the word on standard error' >&2\n"
                              << "exit 7\n";
        fs::permissions(script, kExecutable);
        return script.string();
    }
    std::vector<std::string> recordedArguments() const { return splitAt(readAll(record() / "args"), '\0'); }
    std::vector<std::string> recordedEnvironment() const { return splitAt(readAll(record() / "env"), '\0'); }

    fs::path dir_;
    fs::path previous_;
};

struct FindCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, content (in this order)
    std::vector<fs::perms> modes;
    std::optional<std::string> path;  // nothing: the absence text below
    std::string absence;               // after "<dir>": e.g. "no ZR.EXE in "
};

const std::string kScript = "#!/bin/sh\nexit 0\n";

const std::vector<FindCase> kFindCases = {
    {"Nothing", {}, {}, std::nullopt, "no ZR.EXE in "},
    {"ADirectory", {}, {}, std::nullopt, "ZR.EXE in "},
    {"NotExecutable", {{"zr.exe", kScript}}, {kPlain}, std::nullopt, "zr.exe in "},
    {"ExecutableInAnyCase", {{"zr.exe", kScript}}, {kExecutable}, "./zr.exe", ""},
    {"ExactSpellingFirst", {{"zr.exe", kScript}, {"Zr.Exe", kScript}, {"ZR.EXE", kScript}},
     {kExecutable, kExecutable, kExecutable}, "./ZR.EXE", ""},
    {"OtherwiseByteOrder", {{"zr.exe", kScript}, {"zR.eXe", kScript}, {"Zr.exe", kScript}},
     {kExecutable, kExecutable, kExecutable}, "./Zr.exe", ""},
    {"AStartableOneBeforeAnUnstartable", {{"ZR.EXE", kScript}, {"zr.exe", kScript}},
     {kPlain, kExecutable}, "./zr.exe", ""},
    {"DosProgramWhateverItsMode", {{"ZR.EXE", kDosProgram}}, {kPlain}, "./ZR.EXE", ""},
    {"DosProgramWithTheOtherSignature", {{"zr.exe", "ZM\x01\x02"}}, {kPlain}, "./zr.exe", ""},
    {"OneByteIsNoDosProgram", {{"ZR.EXE", "M"}}, {kPlain}, std::nullopt, "ZR.EXE in "},
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class Find : public ProgramDirectory, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Find, TakesARegularFileThatCanBeStarted) {
    const FindCase& c = GetParam();
    if (std::string(c.name) == "ADirectory") fs::create_directory(work() / "ZR.EXE");
    for (std::size_t i = 0; i < c.files.size(); ++i) write(c.files[i].first, c.files[i].second, c.modes[i]);
    PosixPrograms programs;
    const ProgramLookup found = programs.find("ZR.EXE");
    EXPECT_EQ(found.path, c.path);
    if (!c.path) {
        const std::string where = c.absence + work().string();
        const std::string expected = c.absence == "no ZR.EXE in " ? where : where + " is neither executable nor a DOS program";
        EXPECT_EQ(found.absence, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Find, ::testing::ValuesIn(kFindCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Runs replaceProcess in a child with the settings given (an empty value unsets the
// variable); gives its exit status. The child's standard output and error go to
// files; a start that comes back writes its reason to standard error and ends with 4.
struct ChildRun {
    int status = -1;
    std::string output;
    std::string error;
};

ChildRun startInChild(const std::string& path, const std::map<std::string, std::string>& settings,
                      const fs::path& scratch) {
    const fs::path out = scratch / "child-out";
    const fs::path err = scratch / "child-err";
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(99);
        for (const auto& [name, value] : settings) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        PosixPrograms programs;
        const ProgramStart start = programs.replaceProcess(path);
        std::fprintf(stderr, "%s", start.reason.c_str());
        std::fflush(nullptr);
        _exit(start.started ? 0 : 4);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
}

TEST_F(ProgramDirectory, TheMainProgramTakesThisProcessesPlace) {
    write("ZR.EXE", "#!/bin/sh\necho \"started in $(basename \"$PWD\")\"\nexit 7\n", kExecutable);
    const ChildRun run = startInChild("./ZR.EXE", {}, dir_);
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(run.output, "started in work\n");
}

TEST_F(ProgramDirectory, AFileThatCannotBeLoadedComesBackWithTheReason) {
    write("ZR.EXE", std::string("\x7f" "ELF not a program here", 24), kExecutable);
    const ChildRun run = startInChild("./ZR.EXE", {}, dir_);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.error, "cannot start ./ZR.EXE: Exec format error");
}

// A DOS program of mode 0644 goes to the emulator named in ZR_DOS_EMULATOR, with
// the drives mounted, its log on standard output going nowhere and every
// DOSBOX_... setting left out of its environment. Its status is the run's.
TEST_F(ProgramDirectory, ADosProgramIsStartedThroughTheEmulator) {
    write("zr.exe", kDosProgram, kPlain);
    fs::create_directories(dir_ / "finance data");
    const std::string here = work().string();
    const std::string data = (dir_ / "finance data").string();
    const ChildRun run = startInChild("./zr.exe",
                                      {{"ZR_DOS_EMULATOR", " " + recordingEmulator() + "  -conf /etc/my.conf "},
                                       {"ZR_DRIVE_B", data},
                                       {"ZR_DRIVE_E", (dir_ / "gone").string()},
                                       {"DISPLAY", ":0"},
                                       {"DOSBOX_AUTOEXEC_mount q /", "x"},
                                       {"dosbox_sdl_fullscreen", "true"},
                                       {"SDL_VIDEODRIVER", ""}},
                                      dir_);
    EXPECT_EQ(run.status, 7) << run.error;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error, "the word on standard error\n");
    EXPECT_EQ(recordedArguments(),
              (std::vector<std::string>{"-conf", "/etc/my.conf", "-c", "@echo off", "-c",
                                        "mount A \"" + here + "\" >NUL", "-c", "mount B \"" + data + "\" >NUL", "-c",
                                        "mount C \"" + here + "\" >NUL", "-c", "mount D \"" + here + "\" >NUL", "-c",
                                        "A:", "-c", "ZR.EXE", "-c", "exit"}));
    const std::vector<std::string> environment = recordedEnvironment();
    EXPECT_NE(std::find(environment.begin(), environment.end(), "DISPLAY=:0"), environment.end());
    for (const std::string& entry : environment) {
        EXPECT_NE(entry.rfind("DOSBOX_", 0), 0u) << entry;
        EXPECT_NE(entry.rfind("dosbox_", 0), 0u) << entry;
    }
}

// A drive whose path cannot go onto a start-up command is mounted through a link
// in a private directory (in TMPDIR), which the emulator keeps; a later start
// removes it once its emulator has ended.
TEST_F(ProgramDirectory, AnAwkwardPathIsMountedThroughAPrivateLink) {
    write("ZR.EXE", kDosProgram, kPlain);
    const fs::path awkward = dir_ / "q\"uote > L:\\X.TXT & rem \"\nexit";
    fs::create_directories(awkward);
    const std::map<std::string, std::string> settings = {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                                         {"ZR_DRIVE_B", awkward.string()},
                                                         {"TMPDIR", (dir_ / "tmp").string()},
                                                         {"XDG_RUNTIME_DIR", ""},
                                                         {"SDL_VIDEODRIVER", "dummy"}};
    const ChildRun run = startInChild("./ZR.EXE", settings, dir_);
    ASSERT_EQ(run.status, 7) << run.error;
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(dir_ / "tmp")) made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u);
    const std::string name = made[0].filename().string();
    EXPECT_EQ(name.rfind("zrconfig-dos-", 0), 0u) << name;
    EXPECT_EQ(fs::read_symlink(made[0] / "B"), awkward);
    const std::vector<std::string> arguments = recordedArguments();
    ASSERT_GE(arguments.size(), 6u);
    EXPECT_EQ(arguments[5], "mount B \"" + (made[0] / "B").string() + "\" >NUL");

    // The first emulator has ended: the next start that needs a private directory
    // removes the old one, and the directory the link pointed at stays.
    const ChildRun again = startInChild("./ZR.EXE", settings, dir_);
    ASSERT_EQ(again.status, 7) << again.error;
    EXPECT_FALSE(fs::exists(made[0]));
    EXPECT_TRUE(fs::is_directory(awkward));
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_ / "tmp")) ++left;
    EXPECT_EQ(left, 1u);
}

// The private directory goes to XDG_RUNTIME_DIR where that is this user's alone.
TEST_F(ProgramDirectory, ThePrivateDirectoryGoesToTheRuntimeDirectoryFirst) {
    write("ZR.EXE", kDosProgram, kPlain);
    const fs::path awkward = dir_ / "q\"uote";
    fs::create_directories(awkward);
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                       {"ZR_DRIVE_B", awkward.string()},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", (dir_ / "run").string()},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir_);
    ASSERT_EQ(run.status, 7) << run.error;
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(dir_ / "run")) made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(fs::read_symlink(made[0] / "B"), awkward);
}

// TMPDIR belongs to another user, who watches it and /tmp while the emulator starts
// and tries to rename each private directory away and put one of their own, with a
// link to a decoy, in its place. The private directory is made in /tmp instead,
// where only its owner may rename it: the emulator finds root's directory and the
// link to drive B's directory, never the decoy.
TEST_F(ProgramDirectory, ATemporaryDirectoryOfAnotherUserIsPassedOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: TMPDIR is given to the user nobody";
    constexpr uid_t kNobody = 65534;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const fs::path theirs = dir_ / "theirs";
    fs::create_directories(theirs);
    fs::permissions(theirs, fs::perms::all);
    ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
    fs::create_directories(dir_ / "decoy");
    write("ZR.EXE", kDosProgram, kPlain);
    const fs::path awkward = dir_ / "q\"uote";
    fs::create_directories(awkward);

    // The emulator gives the other user a moment, then records where the link of
    // drive B leads and whose its directory is.
    const fs::path script = dir_ / "emulator";
    const std::string r = record().string();
    std::ofstream(script) << "#!/bin/sh\n"
                          << "sleep 0.3\n"
                          << "for a in \"$@\"; do case \"$a\" in 'mount B \"'*) p=${a#mount B \\\"}; p=${p%\\\" >NUL};; esac; done\n"
                          << "printf '%s' \"$p\" > '" << r << "/link'\n"
                          << "readlink \"$p\" > '" << r << "/target'\n"
                          << "stat -c '%u %a' \"$(dirname \"$p\")\" > '" << r << "/owner'\n"
                          << "exit 7\n";
    fs::permissions(script, kExecutable);

    const pid_t swapper = fork();
    if (swapper == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(99);
        int swapped = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < end) {
            for (const fs::path& place : {theirs, fs::path("/tmp")}) {
                std::error_code error;
                for (const auto& entry : fs::directory_iterator(place, error)) {
                    const std::string name = entry.path().filename().string();
                    if (name.rfind("zrconfig-dos-", 0) != 0 || name.find("-moved") != std::string::npos) continue;
                    const fs::path moved = entry.path().string() + "-moved";
                    if (::rename(entry.path().c_str(), moved.c_str()) != 0) continue;
                    ++swapped;
                    ::mkdir(entry.path().c_str(), 0777);
                    ::symlink((dir_ / "decoy").c_str(), (entry.path() / "B").c_str());
                }
            }
        }
        _exit(swapped > 0 ? 1 : 0);
    }
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", script.string()},
                                       {"ZR_DRIVE_B", awkward.string()},
                                       {"TMPDIR", theirs.string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir_);
    int swapperStatus = 0;
    ASSERT_EQ(waitpid(swapper, &swapperStatus, 0), swapper);
    const fs::path link = readAll(record() / "link");
    std::error_code ignored;
    if (link.string().rfind("/tmp/zrconfig-dos-", 0) == 0) fs::remove_all(link.parent_path(), ignored);

    EXPECT_EQ(run.status, 7) << run.error;
    ASSERT_TRUE(WIFEXITED(swapperStatus));
    EXPECT_EQ(WEXITSTATUS(swapperStatus), 0) << "the other user swapped a private directory";
    EXPECT_EQ(link.parent_path().parent_path(), "/tmp") << link;
    EXPECT_EQ(readAll(record() / "target"), awkward.string() + "\n");
    EXPECT_EQ(readAll(record() / "owner"), "0 700\n");
    EXPECT_TRUE(fs::is_empty(theirs));
}

// Where the private directory cannot be made, the start is refused rather than
// a drive dropped.
TEST_F(ProgramDirectory, NoPrivateDirectoryNoStart) {
    write("ZR.EXE", kDosProgram, kPlain);
    fs::create_directories(dir_ / "q\"uote");
    std::ofstream(dir_ / "not-a-directory") << "x";
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                       {"ZR_DRIVE_B", (dir_ / "q\"uote").string()},
                                       {"TMPDIR", (dir_ / "not-a-directory").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir_);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.error, "ZR.EXE is a DOS program, and its start-up files cannot be made in " +
                             (dir_ / "not-a-directory").string() + ": Not a directory");
    EXPECT_FALSE(fs::exists(record() / "args")) << "the emulator ran";
}

// More letters than the emulator's -c options can carry: the commands go into the
// configuration file, the user's own configuration (here: none, so the one in
// HOME) first.
TEST_F(ProgramDirectory, ManyDrivesGoIntoAConfigurationFile) {
    write("ZR.EXE", kDosProgram, kPlain);
    std::map<std::string, std::string> settings = {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                                   {"TMPDIR", (dir_ / "tmp").string()},
                                                   {"XDG_RUNTIME_DIR", ""},
                                                   {"SDL_VIDEODRIVER", "dummy"}};
    std::string mounts;
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        const fs::path drive = dir_ / (std::string("drive ") + letter);
        fs::create_directories(drive);
        settings[std::string("ZR_DRIVE_") + letter] = drive.string();
        mounts += std::string("mount ") + letter + " \"" + drive.string() + "\" >NUL\n";
    }
    settings["ZR_DRIVE_Y"] = work().string();
    mounts.replace(mounts.rfind("mount Y"), std::string::npos, "mount Y \"" + work().string() + "\" >NUL\n");
    const ChildRun run = startInChild("./ZR.EXE", settings, dir_);
    ASSERT_EQ(run.status, 7) << run.error;
    const std::vector<std::string> arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "-userconf");
    EXPECT_EQ(arguments[1], "-conf");
    EXPECT_EQ(readAll(record() / "config"), "[autoexec]\n@echo off\n" + mounts + "Y:\nZR.EXE\nexit\n");
}

// Before this process is given up: an emulator that can be run, and a display.
struct RefusalCase {
    const char* name;
    std::map<std::string, std::string> settings;  // "EMULATOR" stands for the recording emulator
    std::string reason;                           // empty: the emulator is started
};

const std::vector<RefusalCase> kRefusalCases = {
    {"NoDosboxOnThePath",
     {{"ZR_DOS_EMULATOR", ""}, {"PATH", "/nonexistent"}, {"DISPLAY", ":0"}},
     "ZR.EXE is a DOS program, and no DOS emulator was found: install dosbox (apt-get install dosbox), or name one "
     "in ZR_DOS_EMULATOR"},
    {"NamedEmulatorMissing",
     {{"ZR_DOS_EMULATOR", "/nonexistent/dosbox -conf x"}, {"DISPLAY", ":0"}},
     "ZR.EXE is a DOS program, and the emulator in ZR_DOS_EMULATOR (/nonexistent/dosbox) cannot be run: install "
     "dosbox, or correct ZR_DOS_EMULATOR"},
    {"NamedEmulatorNotExecutable",
     {{"ZR_DOS_EMULATOR", "NOT-EXECUTABLE"}, {"DISPLAY", ":0"}},
     "ZR.EXE is a DOS program, and the emulator in ZR_DOS_EMULATOR (NOT-EXECUTABLE) cannot be run: install dosbox, "
     "or correct ZR_DOS_EMULATOR"},
    {"NoDisplay",
     {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
     "ZR.EXE is a DOS program, and the emulator needs a display: run under X (over SSH: ssh -X), or set "
     "SDL_VIDEODRIVER"},
    {"X", {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, ""},
    {"Wayland",
     {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}, {"SDL_VIDEODRIVER", ""}},
     ""},
    {"VideoDriverChosen",
     {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}},
     ""},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusal : public ProgramDirectory, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ComesBeforeTheProcessIsGivenUp) {
    const RefusalCase& c = GetParam();
    write("ZR.EXE", kDosProgram, kPlain);
    std::map<std::string, std::string> settings = c.settings;
    const std::string emulator = recordingEmulator();
    const fs::path notExecutable = dir_ / "NOT-EXECUTABLE";
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    fs::permissions(notExecutable, kPlain);
    std::string& named = settings["ZR_DOS_EMULATOR"];
    if (named == "EMULATOR") named = emulator;
    if (named == "NOT-EXECUTABLE") named = notExecutable.string();
    std::string reason = c.reason;
    if (const auto at = reason.find("NOT-EXECUTABLE"); at != std::string::npos)
        reason.replace(at, std::string("NOT-EXECUTABLE").size(), notExecutable.string());
    const ChildRun run = startInChild("./ZR.EXE", settings, dir_);
    if (reason.empty()) {
        EXPECT_EQ(run.status, 7) << run.error;
        EXPECT_TRUE(fs::exists(record() / "args"));
    } else {
        EXPECT_EQ(run.status, 4);
        EXPECT_EQ(run.error, reason);
        EXPECT_FALSE(fs::exists(record() / "args")) << "the emulator ran";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, Refusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The last line goes to standard error; a directory name cannot send control
// sequences to the terminal through it.
TEST_F(ProgramDirectory, TheEndLineShowsControlBytesAsHex) {
    const fs::path err = dir_ / "child-err";
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(err.c_str(), "w", stderr)) _exit(99);
        PosixPrograms programs;
        programs.reportEnd("zrconfig: no ZR.EXE in /tmp/\x1b]0;title\x07\xc3\xbc, nothing started");
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(readAll(err), "zrconfig: no ZR.EXE in /tmp/\\x1B]0;title\\x07\xc3\xbc, nothing started\n");
}

}  // namespace
}  // namespace zr
