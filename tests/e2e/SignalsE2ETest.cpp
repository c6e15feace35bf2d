// Signals in a real terminal (tmux): every signal that ends the run gives the
// terminal back first (its modes, a visible cursor, the last screen with the line
// below it free) and ends with 128 + its number; a file-size limit makes the save
// fail as a full disk instead of ending the run; the main program is started with
// the signal dispositions the utility was started with.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

const std::string kBanner = "*********** KESTRAVOLINDRUM UTILITY CONFIGURATION PROGRAM 01-22-85 ***********";

struct EndingSignal {
    const char* name;
    int number;
    bool fault = false;  // the shell reports it on a line of its own
};

void PrintTo(const EndingSignal& s, std::ostream* out) { *out << s.name; }

class FatalSignal : public ::testing::TestWithParam<EndingSignal> {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

TEST_P(FatalSignal, HandsTheTerminalBackAndEndsWith128PlusTheSignal) {
    TmuxSession session;
    ASSERT_TRUE(session.start()) << session.lastError();
    ASSERT_TRUE(session.waitForTextAt(10, 20, kDrivePrompt)) << session.dump();
    ASSERT_TRUE(session.waitUntilReading()) << session.dump();
    session.signalProgram(GetParam().number);
    const auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, 128 + GetParam().number);
    EXPECT_EQ(session.sttyAfter(), session.sttyBefore());
    const PaneState pane = session.paneState();
    EXPECT_FALSE(pane.alternateScreen);
    EXPECT_TRUE(pane.cursorVisible);
    // The last screen stays; the cursor stands at the start of the line below it.
    EXPECT_EQ(session.row(1).substr(0, kBanner.size()), kBanner) << session.dump();
    EXPECT_EQ(session.row(10).substr(19, kDrivePrompt.size()), kDrivePrompt) << session.dump();
    EXPECT_EQ(pane.cursorRow, GetParam().fault ? 12 : 11) << session.dump();
    EXPECT_EQ(pane.cursorColumn, 1);
}

std::string signalName(const ::testing::TestParamInfo<EndingSignal>& info) { return info.param.name; }

// The signals whose default ends a process; SIGABRT stands for the faults, which
// take their course once the terminal is back. (SIGSEGV is left out: under the
// address sanitizer its report ends the run with a status of its own.)
INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal,
                         ::testing::Values(EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGHUP", SIGHUP},
                                           EndingSignal{"SIGQUIT", SIGQUIT}, EndingSignal{"SIGUSR1", SIGUSR1},
                                           EndingSignal{"SIGUSR2", SIGUSR2}, EndingSignal{"SIGALRM", SIGALRM},
                                           EndingSignal{"SIGPIPE", SIGPIPE}, EndingSignal{"SIGXCPU", SIGXCPU},
                                           EndingSignal{"SIGVTALRM", SIGVTALRM}, EndingSignal{"SIGPROF", SIGPROF},
                                           EndingSignal{"SIGRTMIN", SIGRTMIN}, EndingSignal{"SIGABRT", SIGABRT, true}),
                         signalName);

class FileSizeLimit : public ::testing::Test {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

const std::string kStoredFile = configFileOf({"\x1b@", "\x0c", "", "", " 3", " 5", "Y", "N"});

TEST_F(FileSizeLimit, ASaveBeyondTheLimitIsReportedAsADiskFullAndKeepsTheOldFile) {
    ConfigRun::Options options;
    options.driveBFile = kStoredFile;
    options.programPrelude = "ulimit -f 0";
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.type("27[Enter][Enter][Enter][Enter]3[Enter]5[Enter]Y[Enter]N[Enter]");
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"Enter"});

    ASSERT_TRUE(run.readingWith(25, 40, kPressAnyKey)) << run.session().dump();
    EXPECT_EQ(run.session().row(25).substr(0, 10), "ERROR # 61") << run.session().dump();
    EXPECT_TRUE(run.session().waitForText("DISK FULL..MAY HAVE LOST END OF DATA FILE", 0ms)) << run.session().dump();
    run.session().sendKeys({"x"});
    const auto status = run.session().waitForExit();
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 3);
    EXPECT_EQ(run.session().sttyAfter(), run.session().sttyBefore());
    EXPECT_TRUE(run.session().paneState().cursorVisible);
    EXPECT_FALSE(run.mainProgramRan());
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(kStoredFile));
    EXPECT_EQ(namesIn(run.driveB()), std::vector<std::string>{"ZR.CNF"});
}

TEST_F(FileSizeLimit, TheMainProgramGetsTheSignalAtItsDefault) {
    ConfigRun run;
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.session().sendKeys({"Escape"});
    const auto status = run.session().waitForExit();
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    ASSERT_TRUE(run.mainProgramRan());
    EXPECT_FALSE(run.mainProgramIgnored(SIGXFSZ));
}

}  // namespace
}  // namespace zr::e2e
