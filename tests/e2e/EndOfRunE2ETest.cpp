// How a run that starts no main program ends in a real terminal (tmux): its exit
// status, and the one line on standard error after the hand-back that says what
// happened to ZR.CNF and why nothing was started.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

const std::string kPassKeys = "27 64\r12\r\r\r3\r5\rY\rN\r";
const std::string kPassFile = configFileOf({"\x1b@", "\x0c", "", "", " 3", " 5", "Y", "N"});

enum class Ending { EscapeAtDrivePrompt, Saved, NotSaved };

struct EndCase {
    const char* name;
    Ending ending;
    int status;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndOfRun : public ::testing::TestWithParam<EndCase> {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

TEST_P(EndOfRun, TheLastLineSaysWhatHappened) {
    const EndCase& c = GetParam();
    ConfigRun::Options options;
    options.standIn = false;
    // Drive B on a directory that is not there: a drive that is not ready.
    if (c.ending == Ending::NotSaved) options.environment = {{"ZR_DRIVE_B", "/nonexistent/zr-drive-b"}};
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    const std::string here = run.session().workDirectory().string();
    std::string line;
    switch (c.ending) {
    case Ending::EscapeAtDrivePrompt:
        ASSERT_TRUE(run.readingWith(10, 20, kDrivePrompt)) << run.session().dump();
        run.session().sendKeys({"Escape"});
        line = "zrconfig: left at the drive prompt; nothing saved, nothing started";
        break;
    case Ending::Saved:
    case Ending::NotSaved:
        ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
        ASSERT_TRUE(run.atField(1)) << run.session().dump();
        run.type(kPassKeys);
        ASSERT_TRUE(run.atQuestion()) << run.session().dump();
        run.type("\r");
        if (c.ending == Ending::Saved) {
            line = "zrconfig: saved B:ZR.CNF (" + run.configFile().string() + "); no ZR.EXE in " + here +
                   ", nothing started (the normal end without the finance package's ZR.EXE)";
        } else {
            ASSERT_TRUE(run.readingWith(25, 40, kPressAnyKey)) << run.session().dump();
            run.type("x");
            // The directory that is missing is named, and no old file spoken of.
            line = "zrconfig: B:ZR.CNF was not saved: error 71 (Disk not Ready): no directory /nonexistent";
        }
        break;
    }
    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, c.status);
    EXPECT_TRUE(run.session().waitForJoinedText(line + "\n", 2s)) << run.session().joinedText();
    EXPECT_EQ(hexOf(readBytes(run.configFile())), c.ending == Ending::Saved ? hexOf(kPassFile) : "");
}

INSTANTIATE_TEST_SUITE_P(Endings, EndOfRun,
                         ::testing::Values(EndCase{"EscapeAtTheDrivePrompt", Ending::EscapeAtDrivePrompt, 0},
                                           EndCase{"SavedWithoutAMainProgram", Ending::Saved, 6},
                                           EndCase{"NotSaved", Ending::NotSaved, 3}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::e2e
