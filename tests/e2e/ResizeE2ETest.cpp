// The terminal resized under the configuration screen (tmux resize-window): while
// it is smaller than 80x25 a notice asks for a larger one and keys do nothing (the
// form cannot be seen); back at 80x25 the screen is whole again and keys count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

class Resize : public ::testing::Test {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

TEST_F(Resize, ASmallTerminalAndBackLeavesTheScreenWholeAndKeysDoNothingWhileSmall) {
    ConfigRun::Options options;
    options.driveBFile = configFileOf({"\x1b@", "\x0c", "\x0f", "\x12", " 2", " 6", "Y", "N"});
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    const std::vector<std::string> before = run.session().screen();
    const PaneState cursorBefore = run.session().paneState();

    // Smaller and back: the same 25 rows and the cursor where it was.
    run.session().resize(60, 20);
    ASSERT_TRUE(run.session().waitForText(kSizeNotice)) << run.session().dump();
    run.session().resize(80, 25);
    ASSERT_TRUE(run.session().waitFor([&](const std::vector<std::string>& rows) { return rows == before; }))
        << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    EXPECT_TRUE(run.session().paneState().cursorVisible);
    EXPECT_EQ(run.session().paneState().cursorRow, cursorBefore.cursorRow);
    EXPECT_EQ(run.session().paneState().cursorColumn, cursorBefore.cursorColumn);

    // Field 1 typed while the notice shows: nothing happens.
    run.session().resize(60, 20);
    ASSERT_TRUE(run.session().waitForText(kSizeNotice)) << run.session().dump();
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    run.type("99 98[Enter]");
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    EXPECT_TRUE(run.session().waitForText(kSizeNotice, 0ms)) << run.session().dump();
    run.session().resize(80, 25);
    ASSERT_TRUE(run.session().waitFor([&](const std::vector<std::string>& rows) { return rows == before; }))
        << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();

    // Typed with the form in sight, the keys count.
    run.type("65 66[Enter]");
    ASSERT_TRUE(run.atField(2)) << run.session().dump();
    const std::vector<std::string> after = run.session().screen();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i == 10 || i == 11) continue;  // field 1 accepted, field 2 being edited
        EXPECT_EQ(after[i], before[i]) << "row " << i + 1 << "\n" << run.session().dump();
    }
    EXPECT_EQ(run.session().row(11).substr(32, 8), " 65  66 ");
    EXPECT_FALSE(run.session().waitForText(kSizeNotice, 0ms));

    run.type("[Enter][Enter][Enter]3[Enter]5[Enter]Y[Enter]N[Enter]");
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"Enter"});
    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(configFileOf({"AB", "", "", "", " 3", " 5", "Y", "N"})));
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
}

}  // namespace
}  // namespace zr::e2e
