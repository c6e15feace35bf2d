// The end of a run in a real terminal (tmux): the last screen stays on the
// terminal as the run left it, and what follows (the line that ends the run, the
// shell's prompt) starts on the line below it.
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

TEST_F(LastScreen, EscapeAtTheDrivePromptLeavesThePromptAndTheLineBelowIt) {
    TmuxSession session;
    ASSERT_TRUE(session.start()) << session.lastError();
    ASSERT_TRUE(session.waitForTextAt(10, 20, kDrivePrompt)) << session.dump();
    ASSERT_TRUE(session.pressUntil({"Escape"}, [&session] { return !session.running(); })) << session.dump();
    ASSERT_TRUE(session.waitForExit().has_value());

    // The line that ends the run stands right below the last screen.
    std::vector<std::string> expected(25);
    expected[0] = kBanner;
    expected[9] = std::string(19, ' ') + kDrivePrompt;
    expected[10] = "zrconfig: left at the drive prompt; nothing saved, nothing started";
    EXPECT_EQ(session.screen(), expected) << session.dump();
    const PaneState pane = session.paneState();
    EXPECT_TRUE(pane.cursorVisible);
    EXPECT_EQ(pane.cursorRow, 12);
    EXPECT_EQ(pane.cursorColumn, 1);
}

// The whole 25 rows are in use: the screen moves up to make room below it.
TEST_F(LastScreen, TheLoadingMessageOnTheLastRowStaysAboveTheLineBelowIt) {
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
    ASSERT_TRUE(run.session().waitForText("zrconfig: left without saving", 2s)) << run.session().dump();

    // The run's own last line end moved rows 2 to 24 up one row, the loading
    // message stands on row 25 of its screen, the line that ends the run below it.
    const std::vector<std::string> rows = run.session().screen();
    std::size_t loading = 0;
    while (loading < rows.size() && rows[loading] != kLoadingMainProgram) ++loading;
    ASSERT_LT(loading, rows.size() - 1) << run.session().dump();
    EXPECT_EQ(rows[loading + 1].rfind("zrconfig: left without saving", 0), 0u) << run.session().dump();
    EXPECT_EQ(rows[loading - 1], "");
    // Above the blank row: rows 2 to 24 of the screen as it was, as far up as the pane shows them.
    for (std::size_t i = 0; i + 1 < loading; ++i) {
        const std::size_t screenRow = i + 25 - loading;  // 0-based row of the screen before
        EXPECT_EQ(rows[i], screen[screenRow]) << "pane row " << i + 1 << "\n" << run.session().dump();
    }
    EXPECT_TRUE(run.session().paneState().cursorVisible);
}

}  // namespace
}  // namespace zr::e2e
