// Finding ZR.EXE in the current directory and starting it: a native program in this
// process's place with execv, a DOS program in the DOS emulator as a child (here a
// stand-in that records what it was given, and can leave print jobs in the spool
// as the resident printer program would), with the print jobs collected at its end.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "posix/PosixPrograms.h"
#include "tests/doubles/SilentServer.h"
#include "posix/ProcessSettings.h"

namespace zr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
constexpr auto kPlain = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
const std::string kDosProgram = std::string("MZ\x6c\x01\x01\x00\x00\x00", 8);

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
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
    // byte), its environment and the configuration files it is given, writes a
    // line on standard output and one on standard error, runs the shell lines
    // `more` (where $conf is the run's configuration file and $spool the spool),
    // then ends with the status.
    std::string recordingEmulator(const std::string& more = "", int status = 7) {
        const fs::path script = dir_ / "emulator";
        const std::string r = record().string();
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\0' \"$@\" > '" << r << "/args'\n"
                              << "env -0 > '" << r << "/env'\n"
                              << "previous=\n"
                              << "for a in \"$@\"; do\n"
                              << "  [ \"$previous\" = -conf ] && cat \"$a\" >> '" << r << "/config' 2>/dev/null\n"
                              << "  previous=$a\n"
                              << "  conf=$a\n"
                              << "done\n"
                              << "spool=$(dirname \"$conf\")/spool\n"
                              << "echo 'the log on standard output'\n"
                              << "echo 'the word on standard error' >&2\n"
                              << more << "\n"
                              << "exit " << status << "\n";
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
    std::string failure;               // after "<dir>": e.g. "no ZR.EXE in "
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
        const std::string where = c.failure + work().string();
        const std::string expected = c.failure == "no ZR.EXE in " ? where : where + " is neither executable nor a DOS program";
        EXPECT_EQ(found.failure, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Find, ::testing::ValuesIn(kFindCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The package's files as the build leaves them beside zrconfig: ZRPRINT.COM and
// the print helper.
std::string packageDirectory() {
    const char* binary = std::getenv("ZRCONFIG_BINARY");
    return binary ? fs::path(binary).parent_path().string() : std::string("/nonexistent");
}

// Starts the program in a child with the settings given (an empty value unsets the
// variable), and where it runs in the emulator waits for its end there. HOME and
// TMPDIR are places in the scratch directory and no XDG_ directory is set, unless
// the settings say otherwise, so that the log and the print jobs stay in the test's
// own places. The child's standard output and error go to files; its status is 0
// after an end it waited for (written as "field value" lines), 4 when the start was
// refused, 5 when the emulator did not start (the reason on standard error), else
// that of the program that took its place.
struct ChildRun {
    int status = -1;
    std::string output;
    std::string error;
    std::map<std::string, std::vector<std::string>> end;  // each field of the end, its values in order

    std::string field(const std::string& name) const {
        const auto found = end.find(name);
        return found == end.end() || found->second.empty() ? std::string() : found->second.front();
    }
    std::vector<std::string> fields(const std::string& name) const {
        const auto found = end.find(name);
        return found == end.end() ? std::vector<std::string>{} : found->second;
    }
};

void writeEnd(std::FILE* out, const SupervisedEnd& end) {
    const auto put = [out](const char* name, const std::string& value) {
        std::fprintf(out, "%s %s\n", name, value.c_str());
    };
    put("runner", end.runner);
    if (end.exitCode) put("exitCode", std::to_string(*end.exitCode));
    if (end.runnerStatus) put("runnerStatus", std::to_string(*end.runnerStatus));
    if (end.runnerSignal) put("runnerSignal", end.runnerSignal->name);
    if (end.signalReceived) put("signalReceived", end.signalReceived->name);
    put("captured", end.captured ? "yes" : "no");
    for (const PrintedJob& job : end.jobs) {
        put("job", job.file);
        for (const std::string& line : job.lines) put("line", line);
    }
    if (!end.jobsNotStored.empty()) put("jobsNotStored", end.jobsNotStored);
    if (!end.jobsLeftIn.empty()) put("jobsLeftIn", end.jobsLeftIn);
    for (const std::string& name : end.jobsLeft) put("left", name);
    if (!end.log.empty()) put("log", end.log);
    if (!end.logFailure.empty()) put("logProblem", end.logFailure);
    if (end.printer) put("printer", *end.printer);
    if (end.printingStopped) put("printingStopped", "yes");
    for (const PrintedJob& job : end.jobs)
        if (!job.printed) put("unprinted", job.file);
}

std::map<std::string, std::vector<std::string>> readEnd(const std::string& text) {
    std::map<std::string, std::vector<std::string>> end;
    for (const std::string& line : splitAt(text, '\n')) {
        const std::size_t blank = line.find(' ');
        end[line.substr(0, blank)].push_back(blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    return end;
}

ChildRun startInChild(const std::string& path, const std::map<std::string, std::string>& settings,
                      const fs::path& scratch, const std::function<void(pid_t)>& meanwhile = {}) {
    const fs::path out = scratch / "child-out";
    const fs::path err = scratch / "child-err";
    const fs::path ended = scratch / "child-end";
    fs::remove(ended);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(99);
        setenv("HOME", (scratch / "home").c_str(), 1);
        setenv("TMPDIR", (scratch / "tmp").c_str(), 1);
        for (const char* name : {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) unsetenv(name);
        std::string package = packageDirectory();
        // DOSBox's window unless a test says otherwise: these programs have no
        // screen runner for the terminal.
        setenv("ZR_DOS_SCREEN", "window", 1);
        for (const auto& [name, value] : settings) {
            if (name == "@package")
                package = value;
            else if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        PosixPrograms programs(SettingLookup(fromEnvironment), package);
        const ProgramStart start = programs.start(path);
        if (start.outcome != StartOutcome::Running) {
            std::fprintf(stderr, "%s", start.failure.c_str());
            std::fflush(nullptr);
            _exit(start.outcome == StartOutcome::RunnerFailed ? 5 : 4);
        }
        const SupervisedEnd end = programs.waitForEnd();
        std::FILE* file = std::fopen(ended.c_str(), "w");
        if (!file) _exit(98);
        writeEnd(file, end);
        std::fclose(file);
        std::fflush(nullptr);
        _exit(0);
    }
    if (meanwhile) meanwhile(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err), readEnd(readAll(ended))};
}

// The names in a directory, sorted.
std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
// the drives mounted, the spool and the resident printer program, everything the
// emulator writes in its log (never on this program's output), and every
// DOSBOX_... setting left out of its environment. An emulator that ends without
// the main program's exit code is reported with its status; nothing of the run is
// left.
TEST_F(ProgramDirectory, ADosProgramRunsInTheEmulator) {
    write("zr.exe", kDosProgram, kPlain);
    fs::create_directories(dir_ / "finance data");
    const std::string here = work().string();
    const std::string data = (dir_ / "finance data").string();
    const std::string state = (dir_ / "state").string();
    const ChildRun run = startInChild("./zr.exe",
                                      {{"ZR_DOS_EMULATOR", " " + recordingEmulator() + "  -conf /etc/my.conf "},
                                       {"ZR_DRIVE_B", data},
                                       {"ZR_DRIVE_E", (dir_ / "gone").string()},
                                       {"DISPLAY", ":0"},
                                       {"DOSBOX_AUTOEXEC_mount q /", "x"},
                                       {"dosbox_sdl_fullscreen", "true"},
                                       {"SDL_VIDEODRIVER", ""},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"XDG_STATE_HOME", state}},
                                      dir_);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error, "");
    const std::vector<std::string> arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 4u) << ::testing::PrintToString(arguments);
    EXPECT_EQ(arguments[0], "-conf");
    EXPECT_EQ(arguments[1], "/etc/my.conf");
    EXPECT_EQ(arguments[2], "-conf");
    const fs::path privateDirectory = fs::path(arguments[3]).parent_path();
    EXPECT_EQ(privateDirectory.parent_path(), dir_ / "tmp");
    EXPECT_EQ(privateDirectory.filename().string().rfind("zrconfig-dos-", 0), 0u) << privateDirectory;
    const std::string spool = (privateDirectory / "spool").string();
    EXPECT_EQ(readAll(record() / "config"), "[autoexec]\n@echo off\nmount A \"" + here + "\" >NUL\nmount B \"" + data +
                                                "\" >NUL\nmount C \"" + here + "\" >NUL\nmount D \"" + here +
                                                "\" >NUL\nmount Y \"" + spool +
                                                "\" >NUL\ncls\nA:\nY:\\ZRPRINT.COM Y:\nZR.EXE\nexit\n");
    const std::vector<std::string> environment = recordedEnvironment();
    EXPECT_NE(std::find(environment.begin(), environment.end(), "DISPLAY=:0"), environment.end());
    for (const std::string& entry : environment) {
        EXPECT_NE(entry.rfind("DOSBOX_", 0), 0u) << entry;
        EXPECT_NE(entry.rfind("dosbox_", 0), 0u) << entry;
    }
    EXPECT_EQ(run.field("runner"), "emulator");
    EXPECT_EQ(run.field("runnerStatus"), "7");
    EXPECT_EQ(run.field("exitCode"), "");
    EXPECT_EQ(run.field("captured"), "no");
    EXPECT_EQ(run.field("log"), state + "/zrconfig/dosbox.log");
    EXPECT_EQ(readAll(state + "/zrconfig/dosbox.log"), "the log on standard output\nthe word on standard error\n");
    EXPECT_EQ(namesIn(dir_ / "tmp"), std::vector<std::string>{}) << "the private directory stays";
}

// What the resident printer program leaves in the spool becomes the user's job
// files, in print order, each exactly its bytes, the job being printed when the
// emulator ended last; each is given to the print helper, which makes its PDF
// beside it and, with ZR_PRINTER set, tries to send it. The main program's exit
// code is read back.
TEST_F(ProgramDirectory, TheSpoolsJobsBecomeJobFilesWithTheirPdfs) {
    write("ZR.EXE", kDosProgram, kPlain);
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    std::ofstream(dir_ / "every.bin", std::ios::binary) << every;
    const std::string fill = "touch \"$spool/RESIDENT.TXT\"; printf '003\\r\\n' > \"$spool/EXITCODE.TXT\"\n"
                             "printf 'second job\\r\\n\\f' > \"$spool/JOB00002.PRN\"\n"
                             "printf 'first job\\r\\n' > \"$spool/JOB00001.PRN\"\n"
                             "cp '" + (dir_ / "every.bin").string() + "' \"$spool/JOB00003.OPN\"\n"
                             ": > \"$spool/JOB00004.PRN\"\n"
                             "ls \"$spool\" > '" + record().string() + "/spool'";
    const fs::path print = dir_ / "print";
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator(fill, 0)},
                                       {"SDL_VIDEODRIVER", "dummy"},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"XDG_STATE_HOME", (dir_ / "state").string()},
                                       {"ZR_PRINT_DIR", print.string()},
                                       {"ZR_PRINTER", "nosuchqueue"},
                                       {"CUPS_SERVER", (dir_ / "no-cups-here").string()}},
                                      dir_);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(readAll(record() / "spool"),
              "EXITCODE.TXT\nJOB00001.PRN\nJOB00002.PRN\nJOB00003.OPN\nJOB00004.PRN\nRESIDENT.TXT\nZRPRINT.COM\n");
    EXPECT_EQ(run.field("exitCode"), "3");
    EXPECT_EQ(run.field("captured"), "yes");
    EXPECT_EQ(run.field("printer"), "nosuchqueue");
    const std::vector<std::string> jobs = run.fields("job");
    ASSERT_EQ(jobs.size(), 3u) << "a job without bytes is none";
    const std::vector<std::string> contents = {"first job\r\n", "second job\r\n\f", every};
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(jobs[i]);
        EXPECT_EQ(fs::path(jobs[i]).parent_path(), print);
        const std::string name = fs::path(jobs[i]).filename().string();
        EXPECT_EQ(name.substr(19), "_00" + std::to_string(i + 1) + ".prn");
        EXPECT_EQ(readAll(jobs[i]), contents[i]);
        const std::string pdf = jobs[i].substr(0, jobs[i].size() - 4) + ".pdf";
        EXPECT_EQ(readAll(pdf).substr(0, 5), "%PDF-");
        const std::vector<std::string> lines = run.fields("line");
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.rfind(pdf + ": not sent to \"nosuchqueue\"", 0) == 0; }),
                  lines.end())
            << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(namesIn(dir_ / "tmp"), std::vector<std::string>{});
}

// A printer that never answers, and SIGTERM while the print helper waits on it:
// the helper ends at once, the job after it is not given to it, both job files
// stay, and the signal is the run's.
TEST_F(ProgramDirectory, ASignalWhileAJobIsSentStopsPrintingAndKeepsTheJobs) {
    write("ZR.EXE", kDosProgram, kPlain);
    const std::string fill = "touch \"$spool/RESIDENT.TXT\"; printf '000\\r\\n' > \"$spool/EXITCODE.TXT\"\n"
                             "printf 'first job\\r\\n' > \"$spool/JOB00001.PRN\"\n"
                             "printf 'second job\\r\\n' > \"$spool/JOB00002.PRN\"";
    const fs::path print = dir_ / "print";
    test::SilentServer server(dir_ / "cups.sock");
    ASSERT_TRUE(server.ready());
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator(fill, 0)},
                                       {"SDL_VIDEODRIVER", "dummy"},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"XDG_STATE_HOME", (dir_ / "state").string()},
                                       {"ZR_PRINT_DIR", print.string()},
                                       {"ZR_PRINTER", "office"},
                                       {"CUPS_SERVER", (dir_ / "cups.sock").string()}},
                                      dir_, [&server](pid_t pid) {
                                          if (server.waitForAClient()) ::kill(pid, SIGTERM);
                                      });
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(run.field("signalReceived"), "SIGTERM");
    EXPECT_EQ(run.field("printingStopped"), "yes");
    const std::vector<std::string> jobs = run.fields("job");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(readAll(jobs[0]), "first job\r\n");
    EXPECT_EQ(readAll(jobs[1]), "second job\r\n");
    EXPECT_EQ(readAll(jobs[0].substr(0, jobs[0].size() - 4) + ".pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(run.fields("unprinted"), std::vector<std::string>{jobs[1]});
    EXPECT_EQ(namesIn(dir_ / "tmp"), std::vector<std::string>{});
}

// A print directory that cannot be made: the jobs are not lost. They are moved
// out of the private directory to a place of their own, named in the end, and
// nothing else of the run is left.
TEST_F(ProgramDirectory, JobsThatCannotBeStoredAreLeftInANamedPlace) {
    write("ZR.EXE", kDosProgram, kPlain);
    std::ofstream(dir_ / "a-file") << "x";
    const std::string fill = "touch \"$spool/RESIDENT.TXT\"\n"
                             "printf 'one' > \"$spool/JOB00001.PRN\"; printf 'two' > \"$spool/JOB00002.OPN\"";
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator(fill, 0)},
                                       {"SDL_VIDEODRIVER", "dummy"},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"ZR_PRINT_DIR", (dir_ / "a-file" / "print").string()}},
                                      dir_);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_TRUE(run.fields("job").empty());
    EXPECT_EQ(run.field("jobsNotStored"),
              "cannot make the print directory " + (dir_ / "a-file" / "print").string() + ": " +
                  (dir_ / "a-file").string() + ": Not a directory");
    EXPECT_EQ(run.fields("left"), (std::vector<std::string>{"JOB00001.PRN", "JOB00002.OPN"}));
    const fs::path left = run.field("jobsLeftIn");
    EXPECT_EQ(left.parent_path(), dir_ / "tmp");
    EXPECT_EQ(left.filename().string().rfind("zrconfig-jobs-", 0), 0u) << left;
    EXPECT_EQ(namesIn(left), (std::vector<std::string>{"JOB00001.PRN", "JOB00002.OPN"}));
    EXPECT_EQ(readAll(left / "JOB00001.PRN"), "one");
    EXPECT_EQ(readAll(left / "JOB00002.OPN"), "two");
    EXPECT_EQ(namesIn(dir_ / "tmp"), std::vector<std::string>{left.filename().string()});

    // A later run leaves them where they are.
    const ChildRun again = startInChild("./ZR.EXE",
                                        {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                         {"SDL_VIDEODRIVER", "dummy"},
                                         {"TMPDIR", (dir_ / "tmp").string()},
                                         {"XDG_RUNTIME_DIR", ""}},
                                        dir_);
    ASSERT_EQ(again.status, 0) << again.error;
    EXPECT_EQ(namesIn(left), (std::vector<std::string>{"JOB00001.PRN", "JOB00002.OPN"}));
}

// A signal that would end this program while the emulator runs asks the emulator
// to close (SIGTERM) and is reported; the job the emulator was printing is
// collected.
TEST_F(ProgramDirectory, ASignalWhileTheEmulatorRunsEndsItAndIsReported) {
    write("ZR.EXE", kDosProgram, kPlain);
    const std::string r = record().string();
    const std::string fill = "touch \"$spool/RESIDENT.TXT\"; printf 'half a job' > \"$spool/JOB00001.OPN\"\n"
                             "trap 'echo closed > \"" + r + "/closed\"; exit 0' TERM\n"
                             "touch '" + r + "/waiting'\n"
                             "while :; do sleep 0.05; done";
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator(fill, 0)},
                                       {"SDL_VIDEODRIVER", "dummy"},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"ZR_PRINT_DIR", (dir_ / "print").string()}},
                                      dir_, [&](pid_t child) {
                                          const auto deadline = std::chrono::steady_clock::now() + 10s;
                                          while (!fs::exists(record() / "waiting") &&
                                                 std::chrono::steady_clock::now() < deadline)
                                              std::this_thread::sleep_for(10ms);
                                          ::kill(child, SIGINT);
                                      });
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(run.field("signalReceived"), "SIGINT");
    EXPECT_EQ(readAll(record() / "closed"), "closed\n");
    EXPECT_EQ(run.field("runnerStatus"), "0");
    EXPECT_EQ(run.field("exitCode"), "");
    const std::vector<std::string> jobs = run.fields("job");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(readAll(jobs[0]), "half a job");
    EXPECT_EQ(namesIn(dir_ / "tmp"), std::vector<std::string>{});
}

// A drive whose path cannot go onto a start-up command is mounted through a link
// in the private directory (in TMPDIR); a private directory that a killed run
// left, whose lock nobody holds, is removed by the next run.
TEST_F(ProgramDirectory, AnAwkwardPathIsMountedThroughAPrivateLink) {
    write("ZR.EXE", kDosProgram, kPlain);
    const fs::path awkward = dir_ / "q\"uote > L:\\X.TXT & rem \"\nexit";
    fs::create_directories(awkward);
    const fs::path leftover = dir_ / "tmp" / "zrconfig-dos-Killed";
    fs::create_directories(leftover / "spool");
    std::ofstream(leftover / "spool" / "JOB00001.OPN") << "x";
    const std::string r = record().string();
    const std::string look = "readlink \"$(dirname \"$conf\")/B\" > '" + r + "/target'\n"
                             "sed -n 's/^mount B \"\\(.*\\)\" >NUL$/\\1/p' \"$conf\" > '" + r + "/mounted'\n"
                             "dirname \"$conf\" > '" + r + "/private'";
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator(look)},
                                       {"ZR_DRIVE_B", awkward.string()},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir_);
    ASSERT_EQ(run.status, 0) << run.error;
    const fs::path privateDirectory = trimmed(readAll(record() / "private"));
    EXPECT_EQ(privateDirectory.parent_path(), dir_ / "tmp");
    EXPECT_EQ(readAll(record() / "target"), awkward.string() + "\n");
    EXPECT_EQ(readAll(record() / "mounted"), (privateDirectory / "B").string() + "\n");
    EXPECT_TRUE(fs::is_directory(awkward));
    EXPECT_EQ(namesIn(dir_ / "tmp"), std::vector<std::string>{}) << "this run's and the killed run's are gone";
}

// The private directory goes to XDG_RUNTIME_DIR where that is this user's alone.
TEST_F(ProgramDirectory, ThePrivateDirectoryGoesToTheRuntimeDirectoryFirst) {
    write("ZR.EXE", kDosProgram, kPlain);
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    const std::string r = record().string();
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator("dirname \"$conf\" > '" + r + "/private'")},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", (dir_ / "run").string()},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir_);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
    EXPECT_EQ(fs::path(trimmed(readAll(record() / "private"))).parent_path(), dir_ / "run");
    EXPECT_TRUE(fs::is_empty(dir_ / "run"));
}

// This process in a mount namespace of its own, whose /tmp is a directory of the
// test's (`replacement`), with the directories the run needs (`kept`: the test's
// own, and the build's where the checkout lies in /tmp) shown at their places in
// it; the namespace is left again at the end. What a run makes in /tmp then stays
// among the test's own places.
class OwnTemporaryDirectory {
public:
    OwnTemporaryDirectory() = default;
    OwnTemporaryDirectory(const OwnTemporaryDirectory&) = delete;
    OwnTemporaryDirectory& operator=(const OwnTemporaryDirectory&) = delete;
    ~OwnTemporaryDirectory() {
        if (saved_ < 0) return;
        ::setns(saved_, CLONE_NEWNS);
        ::close(saved_);
    }

    // Empty once inside; otherwise why no such namespace can be made here.
    std::string enter(const fs::path& replacement, const std::vector<fs::path>& kept) {
        saved_ = ::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (saved_ < 0) return std::string("/proc/self/ns/mnt: ") + std::strerror(errno);
        if (::unshare(CLONE_NEWNS) != 0) {
            const std::string reason = std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
            ::close(saved_);
            saved_ = -1;
            return reason;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mount: ") + std::strerror(errno);
        for (const fs::path& directory : kept) {
            const fs::path inTmp = fs::weakly_canonical(directory).lexically_relative("/tmp");
            if (inTmp.empty() || *inTmp.begin() == "..") continue;  // not in /tmp: seen as it is
            const fs::path shown = replacement / inTmp;
            fs::create_directories(shown);
            shown_.push_back(inTmp.begin()->string());
            if (::mount(directory.c_str(), shown.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return std::string("mount ") + directory.string() + ": " + std::strerror(errno);
        }
        if (::mount(replacement.c_str(), "/tmp", nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return std::string("mount: ") + std::strerror(errno);
        return {};
    }

    // The names in the test's /tmp that stand for the directories kept, sorted.
    std::vector<std::string> keptNames() const {
        std::vector<std::string> names = shown_;
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

private:
    int saved_ = -1;
    std::vector<std::string> shown_;
};

// TMPDIR belongs to another user, who watches it and /tmp while the emulator starts
// and tries to rename each private directory away and put one of their own, with a
// link to a decoy, in its place. The private directory is made in /tmp instead,
// where only its owner may rename it: the emulator finds root's directory and the
// link to drive B's directory, never the decoy. /tmp is the test's own here (a
// mount namespace of its own), so no other run's directories are touched.
TEST_F(ProgramDirectory, ATemporaryDirectoryOfAnotherUserIsPassedOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: TMPDIR is given to the user nobody";
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(dir_.parent_path(), "/tmp");
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const fs::path theirs = dir_ / "theirs";
    fs::create_directories(theirs);
    fs::permissions(theirs, fs::perms::all);
    ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
    fs::create_directories(dir_ / "decoy");
    // Where the emulator and the other user tell each other how far they are.
    const fs::path signals = dir_ / "signals";
    fs::create_directories(signals);
    fs::permissions(signals, fs::perms::all);
    const fs::path systemTmp = dir_ / "system-tmp";
    fs::create_directories(systemTmp);
    fs::permissions(systemTmp, fs::perms::all | fs::perms::sticky_bit);
    write("ZR.EXE", kDosProgram, kPlain);
    const fs::path awkward = dir_ / "q\"uote";
    fs::create_directories(awkward);

    OwnTemporaryDirectory ownTmp;
    const std::string refused = ownTmp.enter(systemTmp, {dir_, packageDirectory()});
    if (!refused.empty()) GTEST_SKIP() << "no mount namespace with a /tmp of the test's own: " << refused;
    fs::current_path(work());

    // The emulator says that it runs (its private directory is there now) and waits
    // until the other user has tried once more, then records where the link of
    // drive B leads and whose its directory is.
    const fs::path script = dir_ / "emulator";
    const std::string r = record().string();
    const std::string ran = (signals / "ran").string();
    const std::string tried = (signals / "tried").string();
    std::ofstream(script) << "#!/bin/sh\n"
                          << "for a in \"$@\"; do conf=$a; done\n"
                          << ": > '" << ran << "'\n"
                          << "n=0\n"
                          << "while [ ! -e '" << tried << "' ] && [ $n -lt 6000 ]; do sleep 0.01; n=$((n+1)); done\n"
                          << "p=$(sed -n 's/^mount B \"\\(.*\\)\" >NUL$/\\1/p' \"$conf\")\n"
                          << "printf '%s' \"$p\" > '" << r << "/link'\n"
                          << "readlink \"$p\" > '" << r << "/target'\n"
                          << "stat -c '%u %a' \"$(dirname \"$p\")\" > '" << r << "/owner'\n"
                          << "exit 7\n";
    fs::permissions(script, kExecutable);

    // The other user goes over both places again and again; once the emulator runs,
    // once more, and then says how many directories it moved away, and how many
    // private directories that last time found and could not move.
    const pid_t swapper = fork();
    if (swapper == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(99);
        int swapped = 0;
        const auto pass = [&] {
            int kept = 0;
            for (const fs::path& place : {theirs, fs::path("/tmp")}) {
                std::error_code error;
                for (const auto& entry : fs::directory_iterator(place, error)) {
                    const std::string name = entry.path().filename().string();
                    if (name.rfind("zrconfig-dos-", 0) != 0 || name.find("-moved") != std::string::npos) continue;
                    const fs::path moved = entry.path().string() + "-moved";
                    if (::rename(entry.path().c_str(), moved.c_str()) != 0) {
                        ++kept;
                        continue;
                    }
                    ++swapped;
                    ::mkdir(entry.path().c_str(), 0777);
                    ::symlink((dir_ / "decoy").c_str(), (entry.path() / "B").c_str());
                }
            }
            return kept;
        };
        while (!fs::exists(ran)) pass();
        const int kept = pass();
        {
            std::ofstream out(tried + ".tmp");
            out << "swapped " << swapped << ", kept " << kept << "\n";
        }
        _exit(::rename((tried + ".tmp").c_str(), tried.c_str()) == 0 ? 0 : 98);
    }
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", script.string()},
                                       {"ZR_DRIVE_B", awkward.string()},
                                       {"TMPDIR", theirs.string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir_);
    // Where the emulator never said it ran, the other user would watch for ever.
    if (!fs::exists(tried)) ::kill(swapper, SIGKILL);
    int swapperStatus = 0;
    ASSERT_EQ(waitpid(swapper, &swapperStatus, 0), swapper);
    const fs::path link = readAll(record() / "link");

    EXPECT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(run.field("runnerStatus"), "7");
    EXPECT_TRUE(WIFEXITED(swapperStatus) && WEXITSTATUS(swapperStatus) == 0) << "the other user did not finish";
    EXPECT_EQ(readAll(tried), "swapped 0, kept 1\n") << "the other user swapped a private directory, or found none";
    EXPECT_EQ(link.parent_path().parent_path(), "/tmp") << link;
    EXPECT_EQ(readAll(record() / "target"), awkward.string() + "\n");
    EXPECT_EQ(readAll(record() / "owner"), "0 700\n");
    EXPECT_TRUE(fs::is_empty(theirs));
    EXPECT_EQ(namesIn(systemTmp), ownTmp.keptNames()) << "the private directory stays";
}

// Where the private directory (the start-up file and the spool) cannot be made,
// the start is refused.
TEST_F(ProgramDirectory, NoPrivateDirectoryNoStart) {
    write("ZR.EXE", kDosProgram, kPlain);
    std::ofstream(dir_ / "not-a-directory") << "x";
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                       {"TMPDIR", (dir_ / "not-a-directory").string()},
                                       {"XDG_RUNTIME_DIR", ""},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir_);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.error, "ZR.EXE is a DOS program, and its start-up files cannot be made in " +
                             (dir_ / "not-a-directory").string() + ": Not a directory");
    EXPECT_FALSE(fs::exists(record() / "args")) << "the emulator ran";
}

// Every letter but one set: all the start-up lines go into the configuration file,
// the user's own configuration (here: none, so the one in HOME) first, and the one
// letter left takes the spool.
TEST_F(ProgramDirectory, EveryLetterButOneSet) {
    write("ZR.EXE", kDosProgram, kPlain);
    std::map<std::string, std::string> settings = {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                                   {"TMPDIR", (dir_ / "tmp").string()},
                                                   {"XDG_RUNTIME_DIR", ""},
                                                   {"SDL_VIDEODRIVER", "dummy"}};
    std::string mounts;
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        if (letter == 'M') continue;
        const fs::path drive = letter == 'X' ? work() : dir_ / (std::string("drive ") + letter);
        fs::create_directories(drive);
        settings[std::string("ZR_DRIVE_") + letter] = drive.string();
        mounts += std::string("mount ") + letter + " \"" + drive.string() + "\" >NUL\n";
    }
    const ChildRun run = startInChild("./ZR.EXE", settings, dir_);
    ASSERT_EQ(run.status, 0) << run.error;
    const std::vector<std::string> arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "-userconf");
    EXPECT_EQ(arguments[1], "-conf");
    const std::string spool = fs::path(arguments[2]).parent_path().string() + "/spool";
    mounts.insert(mounts.find("mount N"), "mount M \"" + spool + "\" >NUL\n");
    EXPECT_EQ(readAll(record() / "config"), "[autoexec]\n@echo off\n" + mounts + "cls\nX:\nM:\\ZRPRINT.COM M:\nZR.EXE\nexit\n");
}

// Before this process is given up: an emulator that can be run, and a display.
struct RefusalCase {
    const char* name;
    std::map<std::string, std::string> settings;  // "EMULATOR" stands for the recording emulator
    std::string failure;                           // empty: the emulator is started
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
     "SDL_VIDEODRIVER, or leave ZR_DOS_SCREEN unset (or ZR_DOS_SCREEN=terminal) to run it in this terminal"},
    {"UnknownScreenPlace",
     {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"ZR_DOS_SCREEN", "both"}, {"DISPLAY", ":0"}},
     "ZR.EXE is a DOS program, and ZR_DOS_SCREEN=both is not a place for its screen: ZR_DOS_SCREEN=terminal shows "
     "it in this terminal, ZR_DOS_SCREEN=window in DOSBox's own window"},
    {"TerminalWithNothingToShowIt",
     {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"ZR_DOS_SCREEN", ""}, {"DISPLAY", ":0"}},
     "ZR.EXE is a DOS program, and its screen cannot be shown in this terminal: set ZR_DOS_SCREEN=window for "
     "DOSBox's window"},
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
    std::string reason = c.failure;
    if (const auto at = reason.find("NOT-EXECUTABLE"); at != std::string::npos)
        reason.replace(at, std::string("NOT-EXECUTABLE").size(), notExecutable.string());
    const ChildRun run = startInChild("./ZR.EXE", settings, dir_);
    if (reason.empty()) {
        EXPECT_EQ(run.status, 0) << run.error;
        EXPECT_EQ(run.field("runnerStatus"), "7");
        EXPECT_TRUE(fs::exists(record() / "args"));
    } else {
        EXPECT_EQ(run.status, 4);
        EXPECT_EQ(run.error, reason);
        EXPECT_FALSE(fs::exists(record() / "args")) << "the emulator ran";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, Refusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Without the resident printer program the run would lose what the main program
// prints, and its exit code: the start is refused, and says where it was looked for.
TEST_F(ProgramDirectory, NoResidentPrinterProgramNoStart) {
    write("ZR.EXE", kDosProgram, kPlain);
    fs::create_directories(dir_ / "bin");
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                       {"SDL_VIDEODRIVER", "dummy"},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"@package", (dir_ / "bin").string()}},
                                      dir_);
    EXPECT_EQ(run.status, 4);
    const std::string bin = (dir_ / "bin").string();
    EXPECT_EQ(run.error, "ZR.EXE is a DOS program, and its printer capture ZRPRINT.COM is not installed: not in " +
                             bin + " nor in " + bin + "/../lib/zrconfig");
    EXPECT_FALSE(fs::exists(record() / "args")) << "the emulator ran";
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

// A ZRPRINT.COM or print helper in a directory another user may write could be
// theirs: the start is refused with the reason, and the emulator never runs.
struct PlantedCase {
    const char* name;
    const char* file;
    const char* what;  // how the refusal names it
};

class PlantedPackageFile : public ProgramDirectory, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedPackageFile, RefusesTheStart) {
    write("ZR.EXE", kDosProgram, kPlain);
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    fs::copy_file(fs::path(packageDirectory()) / "ZRPRINT.COM", bin / "ZRPRINT.COM");
    fs::copy_file(fs::path(packageDirectory()) / "zrconfig-print", bin / "zrconfig-print");
    const fs::path planted = dir_ / "lib" / "zrconfig";
    fs::create_directories(planted);
    fs::rename(bin / GetParam().file, planted / GetParam().file);
    fs::permissions(planted, fs::perms::all);
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", recordingEmulator()},
                                       {"SDL_VIDEODRIVER", "dummy"},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"@package", bin.string()}},
                                      dir_);
    EXPECT_EQ(run.status, 4);
    const std::string real = fs::canonical(planted).string();
    EXPECT_EQ(run.error, std::string("ZR.EXE is a DOS program, and ") + GetParam().what + " " + GetParam().file +
                             " in " + bin.string() + "/../lib/zrconfig is not used: " + real +
                             " may be written by others and is not sticky");
    EXPECT_FALSE(fs::exists(record() / "args")) << "the emulator ran";
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedPackageFile,
                         ::testing::Values(PlantedCase{"ResidentPrinter", "ZRPRINT.COM", "its printer capture"},
                                           PlantedCase{"PrintHelper", "zrconfig-print", "its print helper"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// An emulator that is found but cannot be started: no refusal of the main
// program, the emulator's own failure (status 5 here), and nothing left.
TEST_F(ProgramDirectory, AnEmulatorThatCannotStartIsItsOwnFailure) {
    write("ZR.EXE", kDosProgram, kPlain);
    const fs::path broken = dir_ / "broken-emulator";
    std::ofstream(broken) << "no program at all\n";
    fs::permissions(broken, kExecutable);
    const ChildRun run = startInChild("./ZR.EXE",
                                      {{"ZR_DOS_EMULATOR", broken.string()},
                                       {"SDL_VIDEODRIVER", "dummy"},
                                       {"TMPDIR", (dir_ / "tmp").string()},
                                       {"XDG_RUNTIME_DIR", ""}},
                                      dir_);
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.error, "the DOS emulator did not start, so ZR.EXE did not run: cannot start " + broken.string() +
                             ": Exec format error");
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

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
