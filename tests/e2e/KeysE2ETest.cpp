// The keys that steer the configuration screen, pressed in a real terminal (tmux):
// Ctrl+Left arrow goes back a field whatever the terminal type, F1 to F7 type
// digits, Ctrl+C (the PC's Ctrl+Break) changes nothing. Each run ends with a save,
// so that the bytes of ZR.CNF show which keys went where.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

const std::string kHelpLine = "TYPE ASCII VALUE IN DECIMAL. IF MULTIPLE CODES ARE REQUIRED";

bool helpShown(ConfigRun& run) { return run.session().waitForTextAt(16, 15, kHelpLine, 0ms); }

// Answers the question with Enter and checks the saved file.
void saveAndExpect(ConfigRun& run, const Entries& entries) {
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"Enter"});
    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(run.mainProgramRan());
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(configFileOf(entries)));
}

// tmux sends Ctrl+Left as CSI 1;5D whatever TERM says inside; TERM=screen has no
// terminfo name for it, and TERM=linux makes the program ask the console for the
// Ctrl key, which a pseudo-terminal cannot answer.
class CtrlLeft : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ZR_REQUIRE_TMUX();
        if (!terminfoExists(GetParam())) GTEST_SKIP() << "no terminfo entry for " << GetParam();
    }
};

TEST_P(CtrlLeft, GoesBackAFieldAndFromTheQuestionToColour2) {
    ConfigRun::Options options;
    options.term = GetParam();
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();

    // Field 2 back to field 1, which is typed anew.
    run.type("27[Enter]");
    ASSERT_TRUE(run.atField(2)) << run.session().dump();
    run.session().sendKeys({"C-Left"});
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    EXPECT_TRUE(helpShown(run));
    run.type("65 66[Enter]12[Enter]");
    ASSERT_TRUE(run.atField(3)) << run.session().dump();
    // A plain arrow key does nothing in a field.
    run.session().sendKeys({"Left"});
    run.type("[Enter][Enter]");

    // Colour 1 back to field 4, with the help lines shown again.
    ASSERT_TRUE(run.atField(5)) << run.session().dump();
    EXPECT_FALSE(helpShown(run)) << run.session().dump();
    run.session().sendKeys({"C-Left"});
    ASSERT_TRUE(run.atField(4)) << run.session().dump();
    EXPECT_TRUE(helpShown(run)) << run.session().dump();
    run.type("7[Enter]1[Enter]2[Enter]N[Enter]Y[Enter]");

    // The question back to colour 2; colour 2 and the answers after it are asked again.
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"C-Left"});
    ASSERT_TRUE(run.atField(6)) << run.session().dump();
    run.type("6[Enter]Y[Enter]N[Enter]");
    saveAndExpect(run, {"AB", "\x0c", "", "\x07", " 1", " 6", "Y", "N"});
}

std::string termName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, CtrlLeft,
                         ::testing::Values(std::string("tmux-256color"), std::string("screen"), std::string("linux")),
                         termName);

class Keys : public ::testing::Test {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

TEST_F(Keys, FunctionKeysTypeDigitsSoF1IsNoDriveLetter) {
    ConfigRun run;
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.readingWith(10, 20, kDrivePrompt)) << run.session().dump();
    run.session().sendKeys({"F1"});
    ASSERT_TRUE(run.session().waitForTextAt(25, 1, kInvalidDrive)) << run.session().dump();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();

    // F2 F7 and blanks as codes; F3 and F5 as the colours.
    run.type("27 ");
    run.session().sendKeys({"F2", "Space", "F7", "Enter"});
    run.type("[Enter][Enter][Enter]");
    ASSERT_TRUE(run.atField(5)) << run.session().dump();
    EXPECT_EQ(run.session().row(11).substr(32, 12), " 27  2  7   ") << run.session().dump();
    run.session().sendKeys({"F3", "Enter", "F5", "Enter"});
    run.type("N[Enter]Y[Enter]");
    saveAndExpect(run, {"\x1b\x02\x07", "", "", "", " 3", " 5", "N", "Y"});
}

TEST_F(Keys, CtrlCChangesNothingAndTheRunGoesOn) {
    ConfigRun run;
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();

    run.type("27");
    ASSERT_TRUE(run.session().waitForTextAt(11, 33, "27 ")) << run.session().dump();
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    const auto before = run.session().screen();
    run.session().sendKeys({"C-c"});
    // The break wakes the program, which takes it and waits again; the field is as it was.
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    EXPECT_EQ(run.session().screen(), before);
    EXPECT_TRUE(run.session().running());
    run.type(" 64[Enter][Enter][Enter][Enter]");

    ASSERT_TRUE(run.atField(5)) << run.session().dump();
    run.session().sendKeys({"C-c", "C-c"});
    run.type("3[Enter]5[Enter]Y[Enter]N[Enter]");

    // At the question, too, Ctrl+C is no answer: the question is asked again, and
    // Enter then saves. (The new question throws away the keys typed ahead of it, so
    // an Enter that comes during that moment is sent again.)
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"C-c"});
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    EXPECT_TRUE(run.session().running());
    EXPECT_TRUE(run.session().pressUntil({"Enter"}, [&run] { return !run.session().running(); }))
        << run.session().dump();
    const auto status = run.session().waitForExit(0ms);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(run.mainProgramRan());
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(configFileOf({"\x1b@", "", "", "", " 3", " 5", "Y", "N"})));
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
}

// Ctrl+C and Ctrl+Z typed among keys typed ahead, during the pause after the
// message about the defaults: the terminal throws its queue of keys away when it
// raises their signals, unless told not to. The keys before and after them reach
// the first field in order (Ctrl+C is a key the field ignores; Ctrl+Z hands the
// terminal back and takes it again, the pane's shell having no job control).
TEST_F(Keys, CtrlCAndCtrlZAmongKeysTypedAheadKeepTheKeysAroundThem) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"Ctrl+C before Enter", {"4", "2", "C-c", "Enter"}},
        {"Ctrl+C between the digits and before Enter", {"4", "C-c", "2", "C-c", "Enter"}},
        {"Ctrl+Z between the digits", {"4", "C-z", "2", "Enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigRun run;
        ASSERT_TRUE(run.start()) << run.lastError();
        ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
        ASSERT_TRUE(run.session().waitForTextAt(25, 1, kUsingDefaults)) << run.session().dump();
        run.session().sendKeys(c.keys);
        ASSERT_TRUE(run.atField(2)) << run.session().dump();
        EXPECT_EQ(run.session().row(11).substr(32, 8), " 42     ") << run.session().dump();
        run.session().sendKeys({"Escape"});
        const auto status = run.session().waitForExit();
        ASSERT_TRUE(status.has_value()) << run.session().dump();
        EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
    }
}

// Ctrl+Z where the shell has job control: the program stops and the shell reads
// the terminal meanwhile. A key typed before Ctrl+Z stays the program's, and the
// shell gets only what is typed while the program is stopped.
TEST_F(Keys, AKeyTypedBeforeCtrlZStaysWithTheProgramWhileItIsStopped) {
    ConfigRun::Options options;
    options.jobControl = true;
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.session().waitForTextAt(25, 1, kUsingDefaults)) << run.session().dump();
    run.session().sendKeys({"4", "C-z"});
    ASSERT_TRUE(run.session().waitForText("Stopped")) << run.session().dump();
    run.session().sendKeys({"x", "y", "Enter"});
    ASSERT_TRUE(run.session().waitFor([&run](const auto&) { return !run.session().shellLines().empty(); }))
        << run.session().dump();
    EXPECT_EQ(run.session().shellLines(), "xy\n");

    // Back with fg: the field has the key typed before the stop.
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    run.session().sendKeys({"2", "Enter"});
    ASSERT_TRUE(run.atField(2)) << run.session().dump();
    EXPECT_EQ(run.session().row(11).substr(32, 8), " 42     ") << run.session().dump();
    run.session().sendKeys({"Escape"});
    const auto status = run.session().waitForExit();
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
}

// The PC's control keys that a terminal would take for itself: Ctrl+S and Ctrl+Q
// (flow control), Ctrl+\ (quit), Ctrl+J (a line end), and Alt+Enter. Each reaches
// the field as its key, which the field ignores: output goes on, the run goes on,
// and the field ends only with Enter.
TEST_F(Keys, CtrlSCtrlQCtrlBackslashCtrlJAndAltEnterAreKeysThatDoNothingInAField) {
    ConfigRun run;
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();

    run.type("27");
    ASSERT_TRUE(run.session().waitForTextAt(11, 33, "27")) << run.session().dump();
    run.session().sendKeys({"C-s"});
    run.type(" 6");
    // Output did not stop.
    ASSERT_TRUE(run.session().waitForTextAt(11, 33, "27 6")) << run.session().dump();
    run.session().sendKeys({"C-q", "C-\\", "C-j", "M-Enter"});
    run.type("4");
    ASSERT_TRUE(run.session().waitForTextAt(11, 33, "27 64")) << run.session().dump();
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    EXPECT_TRUE(run.session().running());
    // Still in field 1: the cursor stands after what was typed.
    const PaneState pane = run.session().paneState();
    EXPECT_EQ(pane.cursorRow, 11);
    EXPECT_EQ(pane.cursorColumn, 38);

    run.type("[Enter][Enter][Enter][Enter]3[Enter]5[Enter]Y[Enter]N[Enter]");
    saveAndExpect(run, {"\x1b@", "", "", "", " 3", " 5", "Y", "N"});
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
}

}  // namespace
}  // namespace zr::e2e
