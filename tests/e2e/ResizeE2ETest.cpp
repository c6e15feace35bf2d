// The terminal resized under the configuration screen (tmux resize-window): while
// it is smaller than 80x25 a notice asks for a larger one and keys do nothing (the
// form cannot be seen) but Escape, which leaves as it would on the screen; back at
// 80x25 the screen is whole again and keys count.
#include <gtest/gtest.h>

#include <ostream>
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

// Escape at the notice, at each point of the run where the screen reads keys. The
// keys typed before it are dropped: b would choose a drive, Enter would accept the
// field or save, Ctrl+C would be a Ctrl+Break.
enum class Point { DrivePrompt, Field, Question };

struct EscapeCase {
    const char* name;
    Point point;
    bool mainProgramRuns;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class EscapeAtTheNotice : public ::testing::TestWithParam<EscapeCase> {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

const std::string kNoticeEscapeLine = "Escape leaves without saving, as it does on the screen; other keys do nothing.";

// The last row that is not blank, without the blanks that centre it.
std::string lastLineOf(const std::vector<std::string>& rows) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const auto first = row->find_first_not_of(' ');
        if (first != std::string::npos) return row->substr(first);
    }
    return {};
}

TEST_P(EscapeAtTheNotice, LeavesAsEscapeOnTheScreenDoesAndOtherKeysAreDropped) {
    const EscapeCase& c = GetParam();
    const std::string stored = configFileOf({"\x1b@", "\x0c", "\x0f", "\x12", " 2", " 6", "Y", "N"});
    ConfigRun::Options options;
    options.driveBFile = stored;
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    if (c.point == Point::DrivePrompt) {
        ASSERT_TRUE(run.readingWith(10, 20, kDrivePrompt)) << run.session().dump();
    } else {
        ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
        ASSERT_TRUE(run.atField(1)) << run.session().dump();
        if (c.point == Point::Question) {
            run.type("65[Enter][Enter][Enter][Enter]1[Enter]2[Enter]N[Enter]Y[Enter]");
            ASSERT_TRUE(run.atQuestion()) << run.session().dump();
        }
    }

    run.session().resize(80, 24);
    ASSERT_TRUE(run.session().waitForText(kNoticeEscapeLine)) << run.session().dump();
    EXPECT_EQ(lastLineOf(run.session().screen()), kNoticeEscapeLine) << run.session().dump();
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    run.session().sendKeys({"b", "Enter", "C-c"});
    ASSERT_TRUE(run.session().waitUntilReading()) << run.session().dump();
    EXPECT_TRUE(run.session().waitForText(kSizeNotice, 0ms)) << run.session().dump();
    run.session().sendKeys({"Escape"});

    const auto status = run.session().waitForExit();
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(run.mainProgramRan(), c.mainProgramRuns);
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(stored));
    EXPECT_EQ(namesIn(run.driveB()), std::vector<std::string>{"ZR.CNF"});
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
}

INSTANTIATE_TEST_SUITE_P(Points, EscapeAtTheNotice,
                         ::testing::Values(EscapeCase{"DrivePrompt", Point::DrivePrompt, false},
                                           EscapeCase{"Field", Point::Field, true},
                                           EscapeCase{"Question", Point::Question, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::e2e
