// Whole runs in a real terminal (tmux), from the drive prompt to the end: the
// configuration screen with the defaults, the typical session on drive B, leaving
// the screen with Escape, a save that fails, a missing main program and a
// termination signal. What counts is what the user and the main program see: the
// screen, the bytes of ZR.CNF, whether ZR.EXE ran, the exit status, the terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/ConfigRun.h"
#include "tests/screen/GoldenScreens.h"

namespace zr::e2e {
namespace {

// A configuration that differs from the defaults in every entry.
const Entries kStoredEntries = {"\x1b@", "\x0c\x0c", "\x1b\x0f", "\x12", " 3", " 5", "Y", "N"};
const std::string kStoredFile = configFileOf(kStoredEntries);

// The keys of one pass through the eight fields, one segment per field, and what
// the pass saves: 27 64 in field 1, the other printer codes empty, colours 3 and 5,
// colour on, no XAL PC.
const std::vector<std::string> kTypicalFields = {"27 64[Enter]", "[Enter]",  "[Enter]",  "[Enter]",
                                                 "3[Enter]",     "5[Enter]", "Y[Enter]", "N[Enter]"};
const std::string kTypicalFile = configFileOf({"\x1b@", "", "", "", " 3", " 5", "Y", "N"});

std::string keysBefore(int field) {
    std::string keys;
    for (int i = 1; i < field; ++i) keys += kTypicalFields[static_cast<std::size_t>(i - 1)];
    return keys;
}

// A row built from texts at their columns (1-based).
std::string rowOf(const std::vector<std::pair<int, std::string>>& parts) {
    std::string row;
    for (const auto& [column, text] : parts) {
        row.resize(static_cast<std::size_t>(column - 1), ' ');
        row += text;
    }
    return row;
}

class ConfigScreen : public ::testing::Test {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }

    // Starts the run and chooses drive B.
    void startOnDriveB(ConfigRun& run) {
        ASSERT_TRUE(run.start()) << run.lastError();
        ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    }

    // The run ended with the status, the terminal handed back as it was found.
    void expectEnded(ConfigRun& run, int status) {
        const auto ended = run.session().waitForExit(10s);
        ASSERT_TRUE(ended.has_value()) << "the run did not end\n" << run.session().dump();
        EXPECT_EQ(*ended, status) << run.session().dump();
        EXPECT_FALSE(run.session().sttyBefore().empty());
        EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
    }

    // The main program ran, and found the terminal in the modes of before the run.
    void expectMainProgramRanInShellModes(ConfigRun& run) {
        ASSERT_TRUE(run.mainProgramRan()) << run.session().dump();
        EXPECT_EQ(run.mainProgramModes(), run.session().sttyBefore());
    }
};

TEST_F(ConfigScreen, WithoutAFileTheDefaultsShowAndEscapeStartsTheMainProgram) {
    ConfigRun run;
    startOnDriveB(run);
    // The message on an otherwise empty screen, while the defaults are taken.
    ASSERT_TRUE(run.session().waitForTextAt(25, 1, kUsingDefaults)) << run.session().dump();
    const auto message = run.session().screen();
    for (std::size_t i = 0; i + 1 < message.size(); ++i) EXPECT_EQ(message[i], "") << "row " << i + 1;

    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    EXPECT_EQ(run.session().screen(), test::kFieldOneScreen) << run.session().dump();

    run.session().sendKeys({"Escape"});
    expectEnded(run, 0);
    expectMainProgramRanInShellModes(run);
    EXPECT_TRUE(namesIn(run.driveB()).empty()) << "something was written to drive B";
}

TEST_F(ConfigScreen, TheTypicalRunOnDriveBWritesTheFileAndStartsTheMainProgram) {
    ConfigRun run;
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.type(keysBefore(9));
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    // The accepted values stand in their fields.
    EXPECT_EQ(run.session().row(11).substr(32, 8), " 27  64 ");
    EXPECT_EQ(run.session().row(20).substr(24, 1), "3");
    EXPECT_EQ(run.session().row(21).substr(24, 1), "5");
    EXPECT_EQ(run.session().row(20).substr(61, 1), "Y");
    EXPECT_EQ(run.session().row(21).substr(61, 1), "N");
    EXPECT_FALSE(run.session().waitForText("TYPE ASCII VALUE", 0ms)) << "the help lines are still shown";

    run.session().sendKeys({"Enter"});
    expectEnded(run, 0);
    expectMainProgramRanInShellModes(run);
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(kTypicalFile));
    EXPECT_EQ(namesIn(run.driveB()), std::vector<std::string>{"ZR.CNF"});
}

// Codes typed into the first field that ZR.CNF cannot keep: 10 and 13 end a line,
// 26 ends the file. They are dropped, the field shows what is kept, and the file
// saved reads back with every entry.
struct TypedCodes {
    const char* name;
    const char* typed;
    const char* shown;  // the field from column 33
    const char* stored;
};
void PrintTo(const TypedCodes& c, std::ostream* os) { *os << c.name; }

class CodeFieldOnTheScreen : public ConfigScreen, public ::testing::WithParamInterface<TypedCodes> {};

TEST_P(CodeFieldOnTheScreen, DropsTheCodesTheFileCannotKeep) {
    const TypedCodes& c = GetParam();
    ConfigRun run;
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.type(std::string(c.typed) + "[Enter]");
    ASSERT_TRUE(run.atField(2)) << run.session().dump();
    EXPECT_EQ(run.session().screen()[10], rowOf({{10, "PRINTER INITIALIZATION"}, {33, c.shown}}))
        << run.session().dump();
    run.type(keysBefore(9).substr(kTypicalFields[0].size()));
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"Enter"});
    expectEnded(run, 0);
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(configFileOf({c.stored, "", "", "", " 3", " 5", "Y", "N"})));

    // The next run finds every entry of the file, none of the defaults.
    ConfigRun::Options options;
    options.driveBFile = readBytes(run.configFile());
    ConfigRun again(options);
    startOnDriveB(again);
    ASSERT_TRUE(again.atField(1)) << again.session().dump();
    EXPECT_EQ(again.session().screen()[4],
              rowOf({{1, std::string("PRINT INIT =") + c.shown}, {50, "COLOR #1 = 3   COLOR #2 = 5"}}))
        << again.session().dump();
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CodeFieldOnTheScreen,
    ::testing::Values(TypedCodes{"end_of_file_26", "27 26 64", " 27  64", "\x1b@"},
                      TypedCodes{"line_ends_10_13", "10 12 13", " 12", "\x0c"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Where the user leaves the screen: at field n (9: at the question).
class EscapeOnTheScreen : public ConfigScreen, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeOnTheScreen, LeavesTheFileAsItWasAndStartsTheMainProgram) {
    ConfigRun::Options options;
    options.driveBFile = kStoredFile;
    ConfigRun run(options);
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    EXPECT_EQ(run.session().row(5).substr(0, 20), "PRINT INIT = 27  64 ") << "the file was not read";

    const int field = GetParam();
    run.type(keysBefore(field));
    if (field <= 8) {
        ASSERT_TRUE(run.atField(field)) << run.session().dump();
        run.type("1");  // typed, not accepted
    } else {
        ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    }
    run.session().sendKeys({"Escape"});
    expectEnded(run, 0);
    expectMainProgramRanInShellModes(run);
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(kStoredFile));
    EXPECT_EQ(namesIn(run.driveB()), std::vector<std::string>{"ZR.CNF"});
}

std::string placeName(const ::testing::TestParamInfo<int>& info) {
    return info.param <= 8 ? "Field" + std::to_string(info.param) : std::string("Question");
}

INSTANTIATE_TEST_SUITE_P(Fields, EscapeOnTheScreen, ::testing::Values(1, 2, 4, 5, 7, 8, 9), placeName);

TEST_F(ConfigScreen, ACodeThatIsNoByteStartsTheScreenAgainFromTheStoredValues) {
    ConfigRun::Options options;
    options.driveBFile = kStoredFile;
    ConfigRun run(options);
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    const std::vector<std::string> fresh = run.session().screen();

    run.type("65[Enter]");
    ASSERT_TRUE(run.atField(2)) << run.session().dump();
    run.type("300[Enter]");
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    EXPECT_EQ(run.session().screen(), fresh) << "what was typed is still shown\n" << run.session().dump();
    EXPECT_TRUE(run.session().running());

    // The run goes on from the start of the screen.
    run.type(keysBefore(9));
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"Enter"});
    expectEnded(run, 0);
    expectMainProgramRanInShellModes(run);
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(kTypicalFile));
}

TEST_F(ConfigScreen, ASaveToADriveThatIsNotReadyIsReportedAndTheMainProgramDoesNotRun) {
    ConfigRun::Options options;
    options.driveBFile = kStoredFile;
    ConfigRun run(options);
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.type(keysBefore(9));
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();

    // The drive goes away after the file was read: its directory is moved elsewhere.
    const fs::path away = run.spare() / "drive-b";
    fs::rename(run.driveB(), away);
    run.session().sendKeys({"Enter"});

    ASSERT_TRUE(run.readingWith(25, 40, kPressAnyKey)) << run.session().dump();
    EXPECT_EQ(run.session().row(25).substr(0, 39), "ERROR # 71   LINE  2400  RUN ABORTED   ") << run.session().dump();
    EXPECT_FALSE(run.session().waitForText("DISK FULL", 0ms));
    EXPECT_TRUE(run.session().running());

    run.session().sendKeys({"x"});
    expectEnded(run, 3);
    EXPECT_FALSE(run.mainProgramRan()) << "the main program ran after a failed save";
    EXPECT_FALSE(fs::exists(run.driveB()));
    EXPECT_EQ(hexOf(readBytes(away / "ZR.CNF")), hexOf(kStoredFile));
    EXPECT_EQ(namesIn(away), std::vector<std::string>{"ZR.CNF"});
    const PaneState pane = run.session().paneState();
    EXPECT_FALSE(pane.alternateScreen);
    EXPECT_TRUE(pane.cursorVisible);
}

TEST_F(ConfigScreen, ATerminationSignalOnTheScreenHandsTheTerminalBackAndLeavesTheFile) {
    ConfigRun::Options options;
    options.driveBFile = kStoredFile;
    ConfigRun run(options);
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.type(keysBefore(3) + "15");
    ASSERT_TRUE(run.session().waitForTextAt(13, 33, "15")) << run.session().dump();
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();

    run.session().signalProgram(SIGTERM);
    expectEnded(run, 128 + SIGTERM);
    const PaneState pane = run.session().paneState();
    EXPECT_FALSE(pane.alternateScreen);
    EXPECT_TRUE(pane.cursorVisible);
    EXPECT_FALSE(run.mainProgramRan());
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(kStoredFile));
    EXPECT_EQ(namesIn(run.driveB()), std::vector<std::string>{"ZR.CNF"});
}

// ZR.EXE that is not there, or not executable: the run ends after the loading
// texts, and one line after the hand-back says why nothing was started.
class MainProgramMissing : public ConfigScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(MainProgramMissing, EndsTheRunWithStatus2AfterTheLoadingTexts) {
    ConfigRun::Options options;
    options.standIn = GetParam();
    options.standInExecutable = false;
    options.alternateScreen = false;
    ConfigRun run(options);
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.session().recordOutput();
    run.session().sendKeys({"Escape"});
    expectEnded(run, 2);
    EXPECT_FALSE(run.mainProgramRan());
    const std::string here = run.session().workDirectory().string();
    const std::string line = "zrconfig: left without saving; " +
                             (GetParam() ? "ZR.EXE in " + here + " is neither executable nor a DOS program, nothing started"
                                         : "no ZR.EXE in " + here +
                                               ", nothing started (the normal end without the finance package's ZR.EXE)");
    EXPECT_TRUE(run.session().waitForJoinedText(line + "\n", 2s)) << run.session().joinedText();
    // The loading texts were drawn before it.
    std::string output;
    for (int wait = 0; wait < 100 && output.find(line) == std::string::npos; ++wait) {
        std::this_thread::sleep_for(20ms);
        output = run.session().recordedOutput();
    }
    EXPECT_LT(output.find("LOADING MAIN PROGRAM"), output.find(line));
    EXPECT_NE(output.find("Please wait..."), std::string::npos);
    EXPECT_TRUE(run.session().paneState().cursorVisible);
}

std::string programName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "NotExecutable" : "Absent";
}

INSTANTIATE_TEST_SUITE_P(Program, MainProgramMissing, ::testing::Values(false, true), programName);

TEST_F(ConfigScreen, AMainProgramThatCannotBeLoadedIsReportedAfterTheHandBack) {
    ConfigRun::Options options;
    options.standIn = false;
    // A DOS program, and no emulator and no display to run it with: no real
    // emulator is ever started here, whatever this machine has.
    options.environment = {{"ZR_DOS_EMULATOR", "/nonexistent/dosbox"},
                           {"DISPLAY", ""},
                           {"WAYLAND_DISPLAY", ""},
                           {"SDL_VIDEODRIVER", ""}};
    ConfigRun run(options);
    const fs::path program = run.session().workDirectory() / "ZR.EXE";
    writeBytes(program, std::string("MZ\x90\x00\x03\x00\x00\x00", 8));
    fs::permissions(program, fs::perms::owner_all);
    startOnDriveB(run);
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.session().sendKeys({"Escape"});
    expectEnded(run, 4);
    EXPECT_TRUE(run.session().waitForText("Error in EXE file", 1s)) << run.session().dump();
    EXPECT_TRUE(run.session().waitForJoinedText("emulator in ZR_DOS_EMULATOR (/nonexistent/dosbox) cannot be run", 1s))
        << run.session().joinedText();
    EXPECT_FALSE(run.session().paneState().alternateScreen);
}

}  // namespace
}  // namespace zr::e2e
