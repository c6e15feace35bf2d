// The end of a run in a real terminal (tmux): a DOS ZR.EXE handed to the DOS
// emulator (here a stand-in that records what it was given and leaves a print job
// in the spool as the resident printer program does), the terminal while it runs,
// the lines at its end, and the refusals when it cannot be started.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

// A DOS program as far as the utility can tell: it begins with "MZ".
const std::string kDosProgram = std::string("MZ\x6c\x01\x01\x00\x00\x00", 8);
constexpr auto kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read;  // 0644, as copied from a DOS disk

// The keys of one pass through the eight fields, and the file they make.
const std::string kPassKeys = "27 64\r12\r\r\r3\r5\rY\rN\r";
const std::string kPassFile = configFileOf({"\x1b@", "\x0c", "", "", " 3", " 5", "Y", "N"});

std::vector<std::string> splitAtZeros(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '\0') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

std::string mountCommand(char letter, const fs::path& directory) {
    return std::string("mount ") + letter + " \"" + directory.string() + "\" >NUL";
}

class DosHandOff : public ::testing::Test {
protected:
    void SetUp() override {
        ZR_REQUIRE_TMUX();
        std::string pattern = (fs::temp_directory_path() / "zr-dos-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
    }
    void TearDown() override {
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    // A stand-in for the emulator: records its arguments, its environment, its
    // configuration files and what its standard input is, writes a line to
    // standard output and one to standard error, waits for the file "go" (so the
    // test can type meanwhile), then leaves what the resident printer program
    // would in the spool: a job and the main program's exit code 7.
    std::string recordingEmulator() const {
        const fs::path script = scratch_ / "emulator";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "cd " << shellQuoted(scratch_.string()) << "\n"
                              << "printf '%s\\0' \"$@\" > args\n"
                              << "env -0 > env\n"
                              << "for a in \"$@\"; do conf=$a; done\n"
                              << "cp \"$conf\" config\n"
                              << "spool=$(dirname \"$conf\")/spool\n"
                              << "tty > input 2>&1\n"
                              << "echo 'the emulator log on standard output'\n"
                              << "echo 'the emulator on standard error' >&2\n"
                              << "touch running\n"
                              << "while [ ! -e go ]; do sleep 0.02; done\n"
                              << "touch \"$spool/RESIDENT.TXT\"\n"
                              << "printf 'Report\\r\\n\\f' > \"$spool/JOB00001.PRN\"\n"
                              << "printf '007\\r\\n' > \"$spool/EXITCODE.TXT\"\n"
                              << "exit 0\n";
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }
    bool emulatorRan() const { return fs::exists(scratch_ / "args"); }
    std::vector<std::string> recorded(const char* name) const { return splitAtZeros(readBytes(scratch_ / name)); }

    // Starts the run with a DOS ZR.EXE of mode 0644 in the current directory.
    static void startWithDosProgram(ConfigRun& run) {
        const fs::path file = run.session().workDirectory() / "ZR.EXE";
        writeBytes(file, kDosProgram);
        fs::permissions(file, kReadable);
        ASSERT_TRUE(run.start()) << run.lastError();
    }

    // Through the eight fields and Enter at the question: the configuration is saved.
    static void saveThePass(ConfigRun& run) {
        ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
        ASSERT_TRUE(run.atField(1)) << run.session().dump();
        run.type(kPassKeys);
        ASSERT_TRUE(run.atQuestion()) << run.session().dump();
        run.type("\r");
    }

    fs::path scratch_;
};

TEST_F(DosHandOff, ADosProgramOfMode0644RunsInTheEmulatorAndTheRunReportsItsEnd) {
    ConfigRun::Options options;
    options.standIn = false;
    const fs::path print = scratch_ / "print";
    const fs::path state = scratch_ / "state";
    fs::create_directories(scratch_ / "tmp");
    options.environment = {{"ZR_DOS_EMULATOR", recordingEmulator() + " -conf /etc/my.conf"},
                           {"ZR_DOS_SCREEN", "window"},
                           {"DISPLAY", ""},
                           {"SDL_VIDEODRIVER", "dummy"},
                           {"DOSBOX_AUTOEXEC_mount_q", "/"},
                           {"TMPDIR", (scratch_ / "tmp").string()},
                           {"XDG_RUNTIME_DIR", ""},
                           {"XDG_STATE_HOME", state.string()},
                           {"ZR_PRINT_DIR", print.string()},
                           {"ZR_PRINTER", ""}};
    ConfigRun run(options);
    startWithDosProgram(run);
    saveThePass(run);

    // While the emulator runs: the last screen, one line below it, and keys typed
    // at the terminal are neither shown nor left for the shell.
    const std::string running =
        "zrconfig: ZR.EXE runs in the emulator window; the terminal returns when it closes";
    ASSERT_TRUE(run.session().waitForJoinedText(running, 10s)) << run.session().joinedText();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(scratch_ / "running") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_NE(run.session().joinedText().find(trimRight(kLoadingMainProgram) + "\n" + running + "\n"), std::string::npos)
        << "the running line stands right below the last screen\n" << run.session().joinedText();
    run.session().sendText("echo typed-meanwhile\r");
    // Once the keys wait at the terminal, unread, a terminal that echoed them would
    // have shown them.
    const auto typed = std::chrono::steady_clock::now() + 10s;
    while (run.session().bytesWaiting() <= 0 && std::chrono::steady_clock::now() < typed)
        std::this_thread::sleep_for(10ms);
    EXPECT_GT(run.session().bytesWaiting(), 0);
    EXPECT_EQ(run.session().joinedText().find("typed-meanwhile"), std::string::npos) << run.session().joinedText();
    writeBytes(scratch_ / "go", "");

    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 7) << "the main program's exit code is the run's\n" << run.session().joinedText();
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(kPassFile));
    EXPECT_EQ(run.session().bytesWaiting(), 0) << "the keys typed meanwhile are left for the shell";
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());

    const fs::path here = run.session().workDirectory();
    const std::vector<std::string> arguments = recorded("args");
    ASSERT_EQ(arguments.size(), 4u) << ::testing::PrintToString(arguments);
    EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + 3),
              (std::vector<std::string>{"-conf", "/etc/my.conf", "-conf"}));
    const fs::path privateDirectory = fs::path(arguments[3]).parent_path();
    EXPECT_EQ(readBytes(scratch_ / "config"),
              "[autoexec]\n@echo off\n" + mountCommand('A', here) + "\n" + mountCommand('B', run.driveB()) + "\n" +
                  mountCommand('C', here) + "\n" + mountCommand('D', here) + "\n" +
                  mountCommand('Y', privateDirectory / "spool") + "\ncls\nA:\nY:\\ZRPRINT.COM Y:\nZR.EXE\nexit\n");
    const std::vector<std::string> environment = recorded("env");
    EXPECT_FALSE(environment.empty());
    for (const std::string& entry : environment) EXPECT_NE(entry.rfind("DOSBOX_", 0), 0u) << entry;
    // The emulator has the terminal neither for input nor for output: what it
    // writes goes into its log.
    EXPECT_EQ(readBytes(scratch_ / "input"), "not a tty\n");
    EXPECT_EQ(readBytes(state / "zrconfig" / "dosbox.log"),
              "the emulator log on standard output\nthe emulator on standard error\n");

    // The lines at the end: the exit code, the job file and its PDF, how to send it.
    const std::vector<std::string> jobs = namesIn(print);
    ASSERT_EQ(jobs.size(), 2u) << ::testing::PrintToString(jobs);
    const fs::path job = print / jobs[1];
    const fs::path pdf = print / jobs[0];
    EXPECT_EQ(readBytes(job), "Report\r\n\f");
    EXPECT_EQ(readBytes(pdf).substr(0, 5), "%PDF-");
    const std::string expected = running + "\nzrconfig: ZR.EXE ended with exit code 7; it printed 1 job\n"
                                 "zrconfig: in " + print.string() + ":\nzrconfig:   " + jobs[1] +
                                 ": 1 page (ESC/P, A4)\n"
                                 "zrconfig: to print it: ZR_PRINTER=QUEUE for every job, lp -d QUEUE FILE.pdf";
    EXPECT_TRUE(run.session().waitForJoinedText(expected, 2s)) << run.session().joinedText();
    const std::string shown = run.session().joinedText();
    EXPECT_EQ(shown.find("the emulator"), shown.find("the emulator window")) << shown;
    EXPECT_EQ(namesIn(scratch_ / "tmp"), std::vector<std::string>{}) << "the private directory stays";
}

// The refusals before the process is given up: the console handed back,
// "Error in EXE file", one line that says what to do, status 4.
struct RefusalCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> environment;  // "EMULATOR": the stand-in
    std::string line;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

const std::vector<RefusalCase> kRefusals = {
    {"EmulatorMissing",
     {{"ZR_DOS_EMULATOR", "/nonexistent/dosbox -conf x"}, {"SDL_VIDEODRIVER", "dummy"}},
     "zrconfig: ZR.EXE is a DOS program, and the emulator in ZR_DOS_EMULATOR (/nonexistent/dosbox) cannot be run: "
     "install dosbox, or correct ZR_DOS_EMULATOR"},
    {"NoDisplay",
     {{"ZR_DOS_EMULATOR", "EMULATOR"},
      {"ZR_DOS_SCREEN", "window"},
      {"DISPLAY", ""},
      {"WAYLAND_DISPLAY", ""},
      {"SDL_VIDEODRIVER", ""}},
     "zrconfig: ZR.EXE is a DOS program, and the emulator needs a display: run under X (over SSH: ssh -X), or set "
     "SDL_VIDEODRIVER, or leave ZR_DOS_SCREEN unset (or ZR_DOS_SCREEN=terminal) to run it in this terminal"},
    {"UnknownScreenPlace",
     {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"ZR_DOS_SCREEN", "tty"}},
     "zrconfig: ZR.EXE is a DOS program, and ZR_DOS_SCREEN=tty is not a place for its screen: "
     "ZR_DOS_SCREEN=terminal shows it in this terminal, ZR_DOS_SCREEN=window in DOSBox's own window"},
};

class DosRefusal : public DosHandOff, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DosRefusal, SaysWhatToDoAndEndsWithStatus4) {
    const RefusalCase& c = GetParam();
    ConfigRun::Options options;
    options.standIn = false;
    options.environment = c.environment;
    for (auto& setting : options.environment)
        if (setting.second == "EMULATOR") setting.second = recordingEmulator();
    ConfigRun run(options);
    startWithDosProgram(run);
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.session().sendKeys({"Escape"});
    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 4);
    EXPECT_TRUE(run.session().waitForJoinedText("Error in EXE file\n" + c.line + "\n", 2s))
        << run.session().joinedText();
    EXPECT_FALSE(emulatorRan());
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
}

INSTANTIATE_TEST_SUITE_P(Checks, DosRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::e2e
