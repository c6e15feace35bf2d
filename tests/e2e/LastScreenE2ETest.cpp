// The end of a run in a real terminal (tmux): the last screen stays on the
// terminal as the run left it, and the cursor waits at the start of the line below
// it, where the shell's prompt and any message that follows appear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

const std::string kBanner = "*********** KESTRAVOLINDRUM UTILITY CONFIGURATION PROGRAM 01-22-85 ***********";

class LastScreen : public ::testing::Test {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

TEST_F(LastScreen, EscapeAtTheDrivePromptLeavesThePromptWithTheCursorBelowIt) {
    TmuxSession session;
    ASSERT_TRUE(session.start()) << session.lastError();
    ASSERT_TRUE(session.waitForTextAt(10, 20, kDrivePrompt)) << session.dump();
    ASSERT_TRUE(session.pressUntil({"Escape"}, [&session] { return !session.running(); })) << session.dump();
    ASSERT_TRUE(session.waitForExit().has_value());

    std::vector<std::string> expected(25);
    expected[0] = kBanner;
    expected[9] = std::string(19, ' ') + kDrivePrompt;
    EXPECT_EQ(session.screen(), expected) << session.dump();
    const PaneState pane = session.paneState();
    EXPECT_TRUE(pane.cursorVisible);
    EXPECT_EQ(pane.cursorRow, 11);
    EXPECT_EQ(pane.cursorColumn, 1);
}

// The whole 25 rows are in use: a new line moves them up one row to make room.
TEST_F(LastScreen, TheLoadingMessageOnTheLastRowStaysAboveTheCursor) {
    ConfigRun::Options options;
    options.standIn = false;
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    const std::vector<std::string> screen = run.session().screen();
    run.session().sendKeys({"Escape"});
    const auto status = run.session().waitForExit();
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 2);

    // The run's own last line end moved rows 2 to 24 up; the new line for the shell
    // moved everything up once more.
    const std::vector<std::string> rows = run.session().screen();
    for (int row = 1; row <= 22; ++row)
        EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)], screen[static_cast<std::size_t>(row + 1)])
            << "row " << row << "\n" << run.session().dump();
    EXPECT_EQ(rows[23], kLoadingMainProgram) << run.session().dump();
    EXPECT_EQ(rows[24], "");
    const PaneState pane = run.session().paneState();
    EXPECT_TRUE(pane.cursorVisible);
    EXPECT_EQ(pane.cursorRow, 25);
    EXPECT_EQ(pane.cursorColumn, 1);
}

}  // namespace
}  // namespace zr::e2e
