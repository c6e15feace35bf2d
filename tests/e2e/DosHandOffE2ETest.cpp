// The end of a run in a real terminal (tmux): a DOS ZR.EXE handed to the DOS
// emulator (here a stand-in that records what it was given), the refusals when it
// cannot be, and the one line on standard error that ends every run that starts no
// main program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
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

    // A stand-in for the emulator: records its arguments and environment (each
    // ending in a zero byte) and the terminal modes it found, writes a line to
    // standard output and one to standard error, and ends with status 7.
    std::string recordingEmulator() const {
        const fs::path script = scratch_ / "emulator";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "cd " << shellQuoted(scratch_.string()) << "\n"
                              << "printf '%s\\0' \"$@\" > args\n"
                              << "env -0 > env\n"
                              << "stty -g > modes\n"
                              << "echo 'the emulator log on standard output'\n"
                              << "echo 'the emulator on standard error' >&2\n"
                              << "exit 7\n";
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

TEST_F(DosHandOff, ADosProgramOfMode0644IsHandedToTheEmulatorWithTheConsoleBack) {
    ConfigRun::Options options;
    options.standIn = false;
    options.environment = {{"ZR_DOS_EMULATOR", recordingEmulator() + " -conf /etc/my.conf"},
                           {"DISPLAY", ""},
                           {"SDL_VIDEODRIVER", "dummy"},
                           {"DOSBOX_AUTOEXEC_mount_q", "/"}};
    ConfigRun run(options);
    startWithDosProgram(run);
    saveThePass(run);

    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 7) << "the emulator's status is the run's\n" << run.session().joinedText();
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(kPassFile));

    const fs::path here = run.session().workDirectory();
    EXPECT_EQ(recorded("args"),
              (std::vector<std::string>{"-conf", "/etc/my.conf", "-c", "@echo off", "-c", mountCommand('A', here), "-c",
                                        mountCommand('B', run.driveB()), "-c", mountCommand('C', here), "-c",
                                        mountCommand('D', here), "-c", "A:", "-c", "ZR.EXE", "-c", "exit"}));
    const std::vector<std::string> environment = recorded("env");
    EXPECT_FALSE(environment.empty());
    for (const std::string& entry : environment) EXPECT_NE(entry.rfind("DOSBOX_", 0), 0u) << entry;
    // The console was handed back first: the emulator found the shell's modes.
    EXPECT_EQ(trimRight(readBytes(scratch_ / "modes")), run.session().sttyBefore());
    // Its standard error reaches the terminal, its log does not; the utility says
    // nothing of its own after a hand-off.
    EXPECT_TRUE(run.session().waitForJoinedText("the emulator on standard error", 2s)) << run.session().joinedText();
    const std::string shown = run.session().joinedText();
    EXPECT_EQ(shown.find("the emulator log on standard output"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("zrconfig:"), std::string::npos) << shown;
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
     {{"ZR_DOS_EMULATOR", "EMULATOR"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
     "zrconfig: ZR.EXE is a DOS program, and the emulator needs a display: run under X (over SSH: ssh -X), or set "
     "SDL_VIDEODRIVER"},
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
