// A DOS ZR.EXE in the user's own terminal: whole sessions in tmux with the real
// DOSBox headless and no display. ZR.EXE is the screen test program SCRTEST.EXE
// (dos/scrtest.asm): after the utility's screens its screen must stand in the
// pane, characters and colours (read back with capture-pane -e); keys typed in
// the pane must reach it exactly (the file it writes); Ctrl+] q must end the
// session with status 130; the end lines follow below the last DOS screen, the
// terminal is given back as it was, and nothing is left running or in TMPDIR.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/dos/DosBoxRun.h"
#include "tests/doubles/ExternalPrograms.h"
#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

using dos::namesIn;
using dos::readBytes;
using namespace std::chrono_literals;

// The longest any awaited screen may take (DOSBox's start included); the tests
// wait for what they expect and fail only past this.
constexpr auto kLimit = 30s;

// The parameters of the SGR sequences (ESC [ ... m) in force where `text` starts
// in the row of capture-pane -e, since the last reset; empty when the row lacks it.
std::vector<std::string> attributesBefore(const std::string& row, const std::string& text) {
    const std::size_t at = row.find(text);
    std::vector<std::string> parameters;
    if (at == std::string::npos) return parameters;
    for (std::size_t i = row.find("\x1b["); i < at; i = row.find("\x1b[", i + 1)) {
        const std::size_t end = row.find('m', i);
        if (end == std::string::npos || end > at) break;
        std::string list = row.substr(i + 2, end - i - 2);
        if (list.empty() || list == "0") parameters.clear();
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t semicolon = list.find(';', start);
            const std::string one = list.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
            if (!one.empty() && one != "0") parameters.push_back(one);
            if (semicolon == std::string::npos) break;
            start = semicolon + 1;
        }
    }
    return parameters;
}

bool holds(const std::vector<std::string>& parameters, const std::string& one) {
    for (const std::string& p : parameters)
        if (p == one) return true;
    return false;
}

class DosScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ZR_REQUIRE_TMUX();
        ZR_REQUIRE_EXTERNAL_PROGRAM_TESTS();
        if (dos::dosboxProgram().empty())
            GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox): the runs in the real DOSBox are skipped";
        std::string pattern = (fs::temp_directory_path() / "zr-dosscreen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        for (const char* directory : {"home", "tmp", "state", "print"}) fs::create_directories(scratch_ / directory);
        fs::copy_file(ZR_TEST_DOSBOX_CONF, scratch_ / "dosbox.conf");
    }
    void TearDown() override {
        run_.reset();
        if (scratch_.empty()) return;
        // A session the test left running tidies up after itself as it ends.
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (processesLeft() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
        std::error_code error;
        fs::remove_all(scratch_, error);
    }

    // The utility's screens, then Escape at the first field: SCRTEST.EXE starts
    // as ZR.EXE with the exit code 7 (its command tail is empty: 0).
    void startSession() {
        ConfigRun::Options options;
        options.standIn = false;
        options.environment = {{"ZR_DOS_EMULATOR", "dosbox -conf " + (scratch_ / "dosbox.conf").string()},
                               {"ZR_DOS_SCREEN", ""},
                               {"DISPLAY", ""},
                               {"WAYLAND_DISPLAY", ""},
                               {"SDL_VIDEODRIVER", ""},
                               {"HOME", (scratch_ / "home").string()},
                               {"TMPDIR", (scratch_ / "tmp").string()},
                               {"XDG_RUNTIME_DIR", ""},
                               {"XDG_STATE_HOME", (scratch_ / "state").string()},
                               {"ZR_PRINT_DIR", (scratch_ / "print").string()},
                               {"ZR_PRINTER", ""}};
        run_ = std::make_unique<ConfigRun>(options);
        here_ = run_->session().workDirectory();
        fs::copy_file(fs::path(ZR_TEST_DOS_DIRECTORY) / "SCRTEST.EXE", here_ / "ZR.EXE");
        ASSERT_TRUE(run_->start()) << run_->lastError();
        ASSERT_TRUE(run_->chooseDrive("b")) << run_->session().dump();
        ASSERT_TRUE(run_->atField(1)) << run_->session().dump();
        run_->session().sendKeys({"Escape"});
    }

    bool waitFor(const std::string& text) { return run_->session().waitForText(text, kLimit); }
    std::string colouredRow(int row) { return run_->session().colouredRow(row); }
    // No process of the run is left: none names the scratch directory.
    bool processesLeft() const {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            // A process may end while it is looked at: its cmdline then reads as nothing.
            std::string commandLine;
            try {
                commandLine = readBytes(entry.path() / "cmdline");
            } catch (const std::exception&) {
                continue;
            }
            if (commandLine.find(scratch_.string()) != std::string::npos) return true;
        }
        return false;
    }
    void expectNothingLeft() {
        EXPECT_FALSE(processesLeft());
        EXPECT_EQ(namesIn(scratch_ / "tmp"), std::vector<std::string>{});
        EXPECT_EQ(namesIn(scratch_ / "home"), std::vector<std::string>{});
        EXPECT_EQ(run_->session().sttyAfter(), run_->session().sttyBefore());
    }

    fs::path scratch_;
    fs::path here_;
    std::unique_ptr<ConfigRun> run_;
};

TEST_F(DosScreen, ShowsTheDosScreenTakesEveryKeyAndComesBackToTheEndLines) {
    startSession();
    ASSERT_TRUE(waitFor("K10:")) << run_->session().dump();
    TmuxSession& session = run_->session();
    const std::vector<std::string> screen = session.screen();
    for (const char* text : {"BIOS 09", "BIOS 0E", "DOS 02", "DOS 09", "DOS 40 STDOUT", "DOS 40 CON",
                                    "DIRECT BLINK", "0123456789ABCDEF"}) {
        bool found = false;
        for (const std::string& row : screen) found = found || row.rfind(text, 0) == 0;
        EXPECT_TRUE(found) << text << "\n" << session.dump();
    }
    // The code page's characters as the utility's own screen shows them.
    EXPECT_NE(screen[11].find("ÇüéâäàåçêëèïîìÄÅ"), std::string::npos) << screen[11];
    EXPECT_NE(screen[12].find("╗╝"), std::string::npos) << screen[12];
    // 1Eh yellow on blue: bright yellow as colour 11 (SGR 93) on blue (44);
    // 4Eh on red (41), CEh blinking (5).
    const std::vector<std::string> bios09 = attributesBefore(colouredRow(0), "BIOS 09");
    EXPECT_TRUE(holds(bios09, "93") && holds(bios09, "44")) << colouredRow(0);
    const std::vector<std::string> direct = attributesBefore(colouredRow(6), "DIRECT");
    EXPECT_TRUE(holds(direct, "93") && holds(direct, "41")) << colouredRow(6);
    EXPECT_TRUE(holds(attributesBefore(colouredRow(6), "BLINK"), "5")) << colouredRow(6);

    session.sendKeys({"a", "A", "F1", "C-Left", "M-x", "F12", "Enter"});
    ASSERT_TRUE(waitFor("D08:")) << session.dump();
    // Ctrl+C is the DOS key: it reaches the program as 03h, no signal.
    session.sendKeys({"x", "Up", "C-c", "Enter"});
    ASSERT_TRUE(waitFor("D0A:")) << session.dump();
    session.sendKeys({"h", "e", "l", "l", "o", "BSpace", "!", "Enter"});
    ASSERT_TRUE(waitFor("K00:")) << session.dump();
    session.sendKeys({"Home", "Enter"});
    ASSERT_TRUE(waitFor("BRK:")) << session.dump();
    // Escape alone, after the wait for the rest of a sequence; then Ctrl+\ as Ctrl+Break.
    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitForText("BRK:011B", kLimit)) << session.dump();
    session.sendKeys({"C-\\"});
    const auto status = session.waitForExit(kLimit);
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(readBytes(here_ / "SCRTEST.OUT"),
              "K10 1E61/0000 1E41/0002 3B00/0000 7300/0004 2D00/0008 8600/0000 1C0D/0000\r\n"
              "D08 78 00 48 03 0D\r\n"
              "D0A 68 65 6C 6C 21\r\n"
              "K00 4700 1C0D\r\n"
              "BRK 011B 0000 1B=01 71=80\r\n");
    // The last DOS screen stays, the end line below it.
    const std::string shown = session.joinedText();
    const std::size_t done = shown.find("DONE");
    const std::size_t line = shown.find("zrconfig: ZR.EXE ended with exit code 0; it printed nothing");
    EXPECT_NE(done, std::string::npos) << shown;
    EXPECT_NE(line, std::string::npos) << shown;
    EXPECT_LT(done, line);
    expectNothingLeft();
}

TEST_F(DosScreen, CtrlBracketQEndsTheSessionWithStatus130) {
    startSession();
    ASSERT_TRUE(waitFor("K10:")) << run_->session().dump();
    TmuxSession& session = run_->session();
    session.sendKeys({"C-]"});
    ASSERT_TRUE(waitFor("q ends the DOS session")) << session.dump();
    // Another key goes back, and is not passed on.
    session.sendKeys({"z"});
    ASSERT_TRUE(session.waitFor([](const std::vector<std::string>& rows) {
        for (const std::string& row : rows)
            if (row.find("q ends the DOS session") != std::string::npos) return false;
        return true;
    }, kLimit)) << session.dump();
    session.sendKeys({"C-]"});
    ASSERT_TRUE(waitFor("q ends the DOS session")) << session.dump();
    session.sendKeys({"q"});
    const auto status = session.waitForExit(kLimit);
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, 130);
    EXPECT_TRUE(session.waitForJoinedText("zrconfig: left with Ctrl+] q: DOSBox was closed before ZR.EXE ended", 2s))
        << session.joinedText();
    EXPECT_EQ(session.screen()[15], "K10:") << session.dump();  // the 'z' was not passed on
    expectNothingLeft();
}

TEST_F(DosScreen, ATerminalTooSmallShowsTheNoticeWhileKeysStillReachTheProgram) {
    startSession();
    ASSERT_TRUE(waitFor("K10:")) << run_->session().dump();
    TmuxSession& session = run_->session();
    session.resize(80, 24);
    ASSERT_TRUE(waitFor("the screen needs 80x25")) << session.dump();
    EXPECT_TRUE(session.waitForJoinedText("the keys still go to it", kLimit)) << session.dump();
    session.sendKeys({"a"});
    session.resize(80, 25);
    ASSERT_TRUE(waitFor("K10:1E61")) << session.dump();
    EXPECT_EQ(session.screen()[0], "BIOS 09") << session.dump();
}

TEST_F(DosScreen, ASignalClosesDosBoxAndGivesTheTerminalBack) {
    startSession();
    ASSERT_TRUE(waitFor("K10:")) << run_->session().dump();
    TmuxSession& session = run_->session();
    session.signalProgram(SIGTERM);
    const auto status = session.waitForExit(kLimit);
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, 128 + SIGTERM);
    EXPECT_TRUE(session.waitForJoinedText("zrconfig: ended by signal 15 (SIGTERM): DOSBox was closed before ZR.EXE ended",
                                          2s))
        << session.joinedText();
    expectNothingLeft();
}

// Killed outright, the utility cannot close DOSBox, which has no window the user
// could close: its watch does.
TEST_F(DosScreen, TheUtilityKilledOutrightLeavesNoDosBoxRunning) {
    startSession();
    ASSERT_TRUE(waitFor("K10:")) << run_->session().dump();
    TmuxSession& session = run_->session();
    ASSERT_TRUE(processesLeft());
    session.signalProgram(SIGKILL);
    const auto status = session.waitForExit(kLimit);
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, 128 + SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (processesLeft() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(processesLeft());
}

// An emulator that never answers on the screen's channel (another DOSBox build, a
// wrapper): after 10 s it is closed, and the run ends with status 125.
TEST_F(DosScreen, AnEmulatorThatDoesNotAnswerIsClosedAfterTenSeconds) {
    const fs::path silent = scratch_ / "silent-emulator";
    dos::writeBytes(silent, "#!/bin/sh\nexec sleep 60\n");
    fs::permissions(silent, fs::perms::owner_all);
    ConfigRun::Options options;
    options.standIn = false;
    options.environment = {{"ZR_DOS_EMULATOR", silent.string()},
                           {"ZR_DOS_SCREEN", "terminal"},
                           {"DISPLAY", ""},
                           {"HOME", (scratch_ / "home").string()},
                           {"TMPDIR", (scratch_ / "tmp").string()},
                           {"XDG_RUNTIME_DIR", ""},
                           {"XDG_STATE_HOME", (scratch_ / "state").string()}};
    run_ = std::make_unique<ConfigRun>(options);
    fs::copy_file(fs::path(ZR_TEST_DOS_DIRECTORY) / "SCRTEST.EXE", run_->session().workDirectory() / "ZR.EXE");
    ASSERT_TRUE(run_->start()) << run_->lastError();
    ASSERT_TRUE(run_->chooseDrive("b")) << run_->session().dump();
    ASSERT_TRUE(run_->atField(1)) << run_->session().dump();
    run_->session().sendKeys({"Escape"});
    const auto status = run_->session().waitForExit(kLimit);
    ASSERT_TRUE(status.has_value()) << run_->session().dump();
    EXPECT_EQ(*status, 125);
    EXPECT_TRUE(run_->session().waitForJoinedText(
        "zrconfig: silent-emulator did not answer on the screen channel within 10 s and was closed, so ZR.EXE did "
        "not run here: ZR_DOS_SCREEN=window runs it in silent-emulator's own window",
        2s))
        << run_->session().joinedText();
    expectNothingLeft();
}

}  // namespace
}  // namespace zr::e2e
