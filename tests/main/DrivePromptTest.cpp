// The drive prompt: which keys choose a drive, what the rejection shows, and that
// Escape ends the run at once.
#include "tests/main/MainRig.h"

namespace zr::test {
namespace {

// Rows are compared at their full 80 columns, so the two trailing blanks count.
const std::string kBanner = "*********** KESTRAVOLINDRUM UTILITY CONFIGURATION PROGRAM 01-22-85 ***********  ";
// 19 blanks, 38 characters of text and 23 blanks make the 80 columns. The text ends in column 57,
// which puts the cursor at column 59 after one blank.
const std::string kPromptRow =
    std::string(19, ' ') + "ENTER DATA DISK DRIVE LETTER (A,B,C,D)" + std::string(23, ' ');

class DrivePrompt : public MainRig {};

TEST_F(DrivePrompt, ShowsBannerAndPromptWithHiddenCursor) {
    recordWaits();
    rig.keys.hold().escape();
    EXPECT_EQ(runUtilityToEnd(), kExitDone);
    ASSERT_FALSE(waits.empty());
    const Snapshot& atPrompt = waits.front();
    EXPECT_EQ(atPrompt.rows[0], kBanner);
    // The rows array counts from 0 and cursorRow from 1, so rows[9] and cursorRow 10 are the same
    // screen line.
    EXPECT_EQ(atPrompt.rows[9], kPromptRow);
    EXPECT_EQ(atPrompt.cursorRow, 10);
    EXPECT_EQ(atPrompt.cursorColumn, 59);
    EXPECT_FALSE(atPrompt.cursorVisible);
    EXPECT_EQ(atPrompt.handler, FailureHandler::None);
    for (int r = 2; r <= 25; ++r) {
        if (r != 10) {
            EXPECT_EQ(trimmed(atPrompt.rows[static_cast<std::size_t>(r - 1)]), "") << "row " << r;
        }
    }
}

TEST_F(DrivePrompt, EscapeEndsTheRunWithoutLoadingOrStarting) {
    // Both the main program and a configuration file are there to be used, so the empty call and
    // start lists below are due to Escape and not to something being absent.
    provideMainProgram();
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    rig.keys.hold().escape();
    EXPECT_EQ(runUtilityToEnd(), kExitDone);
    EXPECT_TRUE(rig.drives.calls().empty());
    EXPECT_TRUE(rig.programs.started.empty());
    EXPECT_EQ(rig.display.handBacks(), 1);
    EXPECT_TRUE(rig.display.cursorVisible());  // hidden at the prompt, shown at the end
    EXPECT_EQ(rig.run.state.configFileName, "");
}

struct DriveCase {
    const char* name;
    // An empty string makes the test send the scan code instead.
    std::string key;         // the character code typed ("" for an extended key)
    std::uint8_t scan;       // scan code of an extended key
    const char* fileName;    // configFileName formed, or nullptr when rejected
};

class DriveKeys : public MainRig, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveKeys, AcceptsOnlyTheLettersAToD) {
    const DriveCase& c = GetParam();
    recordWaits();
    rig.keys.hold();
    if (c.key.empty())
        rig.keys.extended(c.scan);
    else
        rig.keys.type(c.key);
    // The prompt throws away keys typed ahead, so Escape is held back until the run waits again;
    // otherwise a rejected key's second prompt could swallow it.
    rig.keys.hold().escape();  // ends the run at the next prompt, or at field 1
    // The exit status is not compared because it differs by case: a rejected key ends at the
    // prompt with kExitDone, while an accepted one goes on to look for the main program.
    runUtilityToEnd();
    ASSERT_GE(waits.size(), 2u);
    // waits[0] is the first prompt; waits[1] is the screen once the key has been dealt with.
    const Snapshot& afterKey = waits[1];
    if (c.fileName) {
        EXPECT_EQ(rig.run.state.configFileName, c.fileName);
        EXPECT_EQ(rig.drives.count(std::string("open ") + c.fileName), 1);
    } else {
        EXPECT_EQ(rig.run.state.configFileName, "");
        EXPECT_EQ(trimmed(afterKey.rows[24]), "INVALID DRIVE LETTER, TRY AGAIN");
        // The prompt is shown again, its trailing blanks covering the echo.
        EXPECT_EQ(afterKey.rows[9], kPromptRow);
        EXPECT_EQ(afterKey.cursorRow, 10);
        EXPECT_EQ(afterKey.cursorColumn, 59);
        EXPECT_TRUE(rig.drives.calls().empty());
    }
}

// Scan codes 59 to 65 are F1 to F7, which are bound to the digits 1 to 7, so they are rejected
// just as a typed 3 is. The case name becomes part of the test name, so it must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, DriveKeys,
                         ::testing::Values(DriveCase{"LowerB", "b", 0, "B:ZR.CNF"},
                                           DriveCase{"UpperA", "A", 0, "A:ZR.CNF"},
                                           DriveCase{"LowerD", "d", 0, "D:ZR.CNF"},
                                           DriveCase{"LetterE", "E", 0, nullptr},
                                           DriveCase{"Digit", "3", 0, nullptr},
                                           DriveCase{"Blank", " ", 0, nullptr},
                                           DriveCase{"Enter", "\r", 0, nullptr},
                                           DriveCase{"F1IsTheDigit1", "", 59, nullptr},
                                           DriveCase{"F7IsTheDigit7", "", 65, nullptr},
                                           DriveCase{"F8", "", 66, nullptr},
                                           DriveCase{"LeftArrow", "", 75, nullptr}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DrivePrompt, RejectionMessageStaysWhileThePromptIsAskedAgain) {
    recordWaits();
    typeDrive("E");
    typeDrive("9");
    typeDrive("b");
    rig.keys.escape();  // leaves the configuration screen at field 1
    runUtilityToEnd();
    ASSERT_GE(waits.size(), 3u);
    // waits[1] follows the E and waits[2] the 9, so the message is seen at both repeated prompts.
    EXPECT_EQ(trimmed(waits[1].rows[24]), "INVALID DRIVE LETTER, TRY AGAIN");
    EXPECT_EQ(trimmed(waits[2].rows[24]), "INVALID DRIVE LETTER, TRY AGAIN");
    EXPECT_EQ(rig.run.state.configFileName, "B:ZR.CNF");
}

TEST_F(DrivePrompt, KeysTypedBeforeThePromptAreThrownAway) {
    rig.keys.type("ab");  // typed ahead: flushed by the prompt
    typeDrive("c");
    rig.keys.escape();
    runUtilityToEnd();
    // Had the early keys survived, the a would have been taken first and given A:ZR.CNF.
    EXPECT_EQ(rig.run.state.configFileName, "C:ZR.CNF");
}

TEST_F(DrivePrompt, FunctionKeysAreBoundToDigitsAndTheKeyLineIsHidden) {
    rig.keys.hold().escape();
    runUtilityToEnd();
    // Key n is at index n - 1, and its text is the one digit: n = 7 gives texts[6] == "7".
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(rig.keyLine.texts[static_cast<std::size_t>(n - 1)], std::string(1, char('0' + n)));
    for (int n = 8; n <= 10; ++n) EXPECT_EQ(rig.keyLine.texts[static_cast<std::size_t>(n - 1)], "");
    EXPECT_FALSE(rig.keyLine.shown);
}

}  // namespace
}  // namespace zr::test
