// The Windows program under wine in a real terminal (tmux, 80x25), from the drive
// prompt to its end, with the keys a Windows console reports by their scan codes:
// the screen, the bytes of ZR.CNF (the same as on Linux), Ctrl+C and Ctrl+Left,
// Escape, a Windows ZR.EXE started and waited for, a DOS ZR.EXE without DOSBox, and
// --help. Wine loses keys that come before the console is ready: every run waits
// for the banner before it types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Environment.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/e2e/ConfigRun.h"
#include "tests/e2e/TmuxSession.h"
#include "tests/screen/GoldenScreens.h"

#ifndef ZR_WINDOWS_BUILD
#error "ZR_WINDOWS_BUILD, the cross-built directory, comes from the build"
#endif

namespace zr::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kWindowsBuild = ZR_WINDOWS_BUILD;
constexpr int kStandInStatus = 23;

// The file's bytes, and a file made of bytes.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void putBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> entriesOf(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Bytes as hex pairs, for failure messages.
std::string hexText(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
        text += ' ';
    }
    return text;
}

// The path wine's drive Z: gives a directory of this machine.
std::string windowsPath(const fs::path& path) {
    std::string text = "Z:" + path.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

bool contains(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// One run of zrconfig.exe under wine in tmux: its current directory is the
// session's scratch directory, drive B another scratch directory beside it.
class WindowsRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmuxAvailable()) << "tmux is needed for the runs under wine";
        const char* prefix = std::getenv("WINEPREFIX");
        ASSERT_TRUE(prefix != nullptr && *prefix != '\0')
            << "WINEPREFIX is not set: scripts/test-windows gives the runs a prefix it has booted";
        ASSERT_TRUE(fs::exists(kWindowsBuild / "zrconfig.exe")) << "no zrconfig.exe in " << kWindowsBuild;
        // The pane runs the program that ZRCONFIG_BINARY names: wine with zrconfig.exe.
        std::string pattern = (fs::temp_directory_path() / "zr-wine-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        const fs::path launcher = scratch / "zrconfig-under-wine";
        std::ofstream(launcher) << "#!/bin/sh\nexec " << shellQuoted(ZR_WINE64) << " "
                                << shellQuoted((kWindowsBuild / "zrconfig.exe").string()) << " \"$@\"\n";
        fs::permissions(launcher, fs::perms::owner_all);
        setenv("ZRCONFIG_BINARY", launcher.c_str(), 1);
        driveB = scratch / "b";
        fs::create_directory(driveB);
    }
    void TearDown() override {
        session.reset();
        std::error_code ignored;
        if (!scratch.empty()) fs::remove_all(scratch, ignored);
    }

    void start(const std::vector<std::pair<std::string, std::string>>& settings = {}, int rows = 25) {
        TmuxSession::Options options;
        options.height = rows;
        options.environment = {{"WINEPREFIX", std::getenv("WINEPREFIX")},
                               {"WINEDEBUG", "-all"},
                               {"ZR_DRIVE_B", windowsPath(driveB)},
                               {"ZR_STAND_IN_STATUS", std::to_string(kStandInStatus)}};
        options.environment.insert(options.environment.end(), settings.begin(), settings.end());
        session = std::make_unique<TmuxSession>(options);
        ASSERT_TRUE(session->start()) << session->lastError();
    }

    // The drive prompt after the banner; Ctrl+C there is the PC's Ctrl+Break, a key
    // that is no drive letter; then drive B.
    void chooseDriveB() {
        ASSERT_TRUE(session->waitForText("CONFIGURATION PROGRAM", 30s)) << session->dump();
        ASSERT_TRUE(session->waitForTextAt(10, 20, kDrivePrompt)) << session->dump();
        ASSERT_TRUE(session->pressUntil({"C-c"}, [&] { return contains(session->screen(), kInvalidDrive); }))
            << session->dump();
        ASSERT_TRUE(session->pressUntil({"b"}, [&] { return !contains(session->screen(), kDrivePrompt); }))
            << session->dump();
    }

    bool cursorAt(int row, int column) {
        return session->waitFor([&](const std::vector<std::string>&) {
            const PaneState pane = session->paneState();
            return pane.cursorRow == row && pane.cursorColumn == column;
        });
    }
    bool atField(int n) {
        const FieldPosition at = kFieldPositions[static_cast<std::size_t>(n - 1)];
        return cursorAt(at.row, at.column);
    }
    void type(const std::string& text) { session->sendText(text); }

    int exitStatus() {
        const std::optional<int> status = session->waitForExit(20s);
        EXPECT_TRUE(status.has_value()) << "the run did not end\n" << session->dump();
        return status.value_or(-1);
    }

    fs::path scratch;
    fs::path driveB;
    std::unique_ptr<TmuxSession> session;
};

TEST_F(WindowsRun, TheTypicalSessionSavesTheBytesOfLinuxAndEndsWithTheWindowsMainProgramsStatus) {
    start();
    fs::copy_file(kWindowsBuild / "tests" / "ZR.exe", session->workDirectory() / "ZR.EXE");
    chooseDriveB();
    ASSERT_TRUE(atField(1)) << session->dump();
    EXPECT_EQ(session->screen(), test::kFieldOneScreen) << session->dump();

    type("12");
    session->sendKeys({"Enter"});
    ASSERT_TRUE(atField(2)) << session->dump();
    // Ctrl+Left goes back to the field before: its codes are typed afresh.
    session->sendKeys({"C-Left"});
    ASSERT_TRUE(atField(1)) << session->dump();
    type("27 64");
    session->sendKeys({"Enter"});
    ASSERT_TRUE(atField(2)) << session->dump();
    session->sendKeys({"Enter", "Enter", "Enter"});
    ASSERT_TRUE(atField(5)) << session->dump();
    for (const char* value : {"3", "5", "Y", "N"}) {
        type(value);
        session->sendKeys({"Enter"});
    }
    ASSERT_TRUE(session->waitForTextAt(23, 1, kQuestion)) << session->dump();
    EXPECT_EQ(session->row(11).substr(32, 8), " 27  64 ");
    const fs::path note = session->workDirectory() / "STANDIN.TXT";
    ASSERT_TRUE(session->pressUntil({"Enter"}, [&] { return fs::exists(note) || !session->running(); }))
        << session->dump();

    EXPECT_EQ(exitStatus(), kStandInStatus);
    EXPECT_EQ(hexText(fileBytes(driveB / "ZR.CNF")),
              hexText(test::configFileOf({"\x1b@", "", "", "", " 3", " 5", "Y", "N"})));
    EXPECT_EQ(entriesOf(driveB), std::vector<std::string>{"ZR.CNF"});
    // The main program found the console reading lines again, as the shell left it.
    const std::string ran = fileBytes(note);
    EXPECT_NE(ran.find("ran\n"), std::string::npos) << ran;
    EXPECT_NE(ran.find("line input: yes"), std::string::npos) << ran;
}

TEST_F(WindowsRun, EscapeSavesNothingAndADosMainProgramWithoutDosBoxSaysWhatToInstall) {
    start();
    putBytes(session->workDirectory() / "ZR.EXE", std::string("MZ") + std::string(510, '\0'));
    chooseDriveB();
    ASSERT_TRUE(atField(1)) << session->dump();
    session->sendKeys({"Escape"});
    EXPECT_EQ(exitStatus(), 4);
    EXPECT_TRUE(entriesOf(driveB).empty()) << "something was written to drive B";
    // The console wraps the long line at the 80th column itself: the rows one after
    // the other, each as wide as the pane, read as the text.
    std::string shown;
    for (int n = 1; n <= 25; ++n) shown += session->row(n);
    EXPECT_NE(shown.find("Error in EXE file"), std::string::npos) << shown;
    EXPECT_NE(shown.find("install DOSBox for Windows"), std::string::npos) << shown;
}

// A name from the environment in the last line reaches the console with its control
// characters escaped: the title sequence is shown, not carried out.
TEST_F(WindowsRun, TheLastLineShowsControlCharactersOfASettingEscaped) {
    start({{"ZR_DOS_EMULATOR", "\x1b]2;X\x07" "dosbox\x1b[2J"}});
    putBytes(session->workDirectory() / "ZR.EXE", std::string("MZ") + std::string(510, '\0'));
    chooseDriveB();
    ASSERT_TRUE(atField(1)) << session->dump();
    session->sendKeys({"Escape"});
    EXPECT_EQ(exitStatus(), 4);
    std::string shown;
    for (int n = 1; n <= 25; ++n) shown += session->row(n);
    EXPECT_NE(shown.find("ZR_DOS_EMULATOR names (\\x1B]2;X\\x07dosbox\\x1B[2J) cannot be found"), std::string::npos)
        << shown;
}

// In a console window of 80x24 the screen cannot show: the size notice stands in its
// place, speaking of the console window, and Escape leaves as at the drive prompt.
TEST_F(WindowsRun, AConsoleOf80x24ShowsTheSizeNoticeAndEscapeLeaves) {
    start({}, 24);
    ASSERT_TRUE(session->waitForTextAt(1, 1, "The console window is 80x24; the screen needs 80x25.", 30s))
        << session->dump();
    const std::vector<std::string> rows = session->screen();
    EXPECT_EQ(rows[1], "Please resize the console window to 80x25");
    EXPECT_FALSE(contains(rows, "CONFIGURATION PROGRAM")) << session->dump();
    // Other keys do nothing: b is no drive chosen.
    type("b");
    session->sendKeys({"Escape"});
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_TRUE(entriesOf(driveB).empty()) << "something was written to drive B";
    std::string shown;
    for (const std::string& row : session->screen()) shown += row + "\n";
    EXPECT_NE(shown.find("zrconfig: left at the drive prompt; nothing saved, nothing started"), std::string::npos)
        << shown;
}

// Keys typed from the first moment, before wine has started the program, are
// thrown away: none is a drive letter or lands in a field. The keys typed once the
// prompt is shown are taken.
TEST_F(WindowsRun, KeysTypedFromTheFirstMomentOfAStartAreThrownAway) {
    start();
    const std::string ahead = "b27 64\r3\r5\rY\rN\r";
    for (int burst = 0; burst < 3; ++burst) type(ahead);
    ASSERT_FALSE(contains(session->screen(), "CONFIGURATION PROGRAM"))
        << "the program was shown before the keys were typed\n" << session->dump();
    ASSERT_TRUE(session->waitForText("CONFIGURATION PROGRAM", 30s)) << session->dump();
    ASSERT_TRUE(session->waitForTextAt(10, 20, kDrivePrompt)) << session->dump();
    EXPECT_FALSE(contains(session->screen(), kInvalidDrive)) << session->dump();
    ASSERT_TRUE(session->pressUntil({"b"}, [&] { return !contains(session->screen(), kDrivePrompt); }))
        << session->dump();
    ASSERT_TRUE(atField(1)) << session->dump();
    EXPECT_EQ(session->screen(), test::kFieldOneScreen) << session->dump();
    session->sendKeys({"Escape"});
    EXPECT_EQ(exitStatus(), 2);
    EXPECT_TRUE(entriesOf(driveB).empty()) << "something was written to drive B";
}

// The program's output as lines, without the CR of Windows' line ends.
std::vector<std::string> outputLines(const std::string& output) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : output) {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The names in the help's Environment section: the first word of each line that
// names a variable (a range "A .. Z" as its two ends).
std::set<std::string> environmentNamesOf(const std::vector<std::string>& lines) {
    std::set<std::string> names;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (line == "Environment:") {
            inSection = true;
            continue;
        }
        if (!inSection) continue;
        if (line.empty()) break;
        if (line.rfind("  ", 0) != 0 || line[2] == ' ') continue;  // a line that goes on with a description
        std::istringstream words(line);
        std::string first, dots, last;
        words >> first >> dots >> last;
        names.insert(first);
        if (dots == "..") names.insert(last);
    }
    return names;
}

// What the Windows program's --help says is the Windows program: the variables of
// the table that it reads and no others, no print command, no manual page.
TEST(WindowsHelp, NamesTheVariablesOfTheWindowsProgramAndNoPrintCommand) {
    ASSERT_NE(std::getenv("WINEPREFIX"), nullptr) << "WINEPREFIX is not set";
    const CommandResult help = runCommand({ZR_WINE64, (kWindowsBuild / "zrconfig.exe").string(), "--help"});
    EXPECT_EQ(help.status, 0) << help.output;
    const std::vector<std::string> lines = outputLines(help.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Usage: zrconfig");
    std::set<std::string> windowsNames;
    for (const EnvironmentVariable& row : environmentVariables()) {
        if (!readOn(row, Host::Windows)) continue;
        windowsNames.insert(std::string(row.name));
        if (!row.last.empty()) windowsNames.insert(std::string(row.last));
    }
    EXPECT_EQ(environmentNamesOf(lines), windowsNames) << help.output;
    for (const char* word : {"--render", "--test-print", "man zrconfig", "ZR_PRINTER", "TERM", "XDG_"})
        EXPECT_EQ(help.output.find(word), std::string::npos) << word << "\n" << help.output;
    EXPECT_NE(help.output.find("Printing is part of the Linux program"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("README.txt"), std::string::npos) << help.output;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;

    const CommandResult render = runCommand({ZR_WINE64, (kWindowsBuild / "zrconfig.exe").string(), "--render", "x.prn"});
    EXPECT_EQ(render.status, 64) << render.output;
    EXPECT_NE(render.output.find("--render: printing is part of the Linux program"), std::string::npos)
        << render.output;
}

}  // namespace
}  // namespace zr::e2e
