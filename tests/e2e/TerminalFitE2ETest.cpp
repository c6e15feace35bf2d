// A terminal smaller than 80x25 at the start. One that takes xterm's window-size
// request grows (the pseudo-terminal stands in for it: the test resizes it when it
// sees the request, as xterm does) and gets its size back at the end; one that does
// not (tmux) shows the notice naming its size and how to get 80x25 there, and keys
// but Escape do nothing until the screen can be seen.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/ConfigRun.h"
#include "tests/e2e/PtyProgram.h"

namespace zr::e2e {
namespace {

const std::string kGrowRequest = "\x1b[8;25;80t";
const std::string kShrinkBack = "\x1b[8;24;80t";

class GrowingTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(TmuxSession::binary().empty()) << "ZRCONFIG_BINARY is not set";
        std::string pattern = (fs::temp_directory_path() / "zr-fit-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    PtyProgram::Options options(const std::string& term) const {
        PtyProgram::Options o;
        o.binary = TmuxSession::binary();
        o.directory = dir_;
        o.term = term;
        o.rows = 24;
        return o;
    }

    fs::path dir_;
};

TEST_F(GrowingTerminal, ATerminalThatTakesTheRequestGrowsAndGetsItsSizeBackAtTheEnd) {
    PtyProgram program(options("xterm-256color"));
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(kGrowRequest)) << program.output();
    program.resize(25, 80);
    ASSERT_TRUE(program.waitForOutput(kDrivePrompt)) << program.output();
    EXPECT_EQ(program.output().find(kSizeNotice), std::string::npos) << "the notice showed";
    ASSERT_TRUE(program.waitUntilReading());

    const std::size_t mark = program.output().size();
    program.type("\x1b");
    const auto ending = program.waitForEnd();
    ASSERT_TRUE(ending.has_value());
    EXPECT_TRUE(ending->exited && ending->status == 0);
    EXPECT_NE(program.output().find(kShrinkBack, mark), std::string::npos) << program.output().substr(mark);
}

TEST_F(GrowingTerminal, ATerminalThatIgnoresTheRequestShowsTheNotice) {
    PtyProgram program(options("xterm-256color"));
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(kSizeNotice)) << program.output();
    EXPECT_NE(program.output().find("The terminal is 80x24; the screen needs 80x25."), std::string::npos);
    EXPECT_EQ(program.output().find(kDrivePrompt), std::string::npos);
    program.signal(SIGTERM);
    const auto ending = program.waitForEnd();
    ASSERT_TRUE(ending.has_value());
    // Nothing grew, so nothing is given back.
    EXPECT_EQ(program.output().find(kShrinkBack), std::string::npos);
}

// The advice follows where the program runs: xterm, tmux (TMUX set) or GNU screen
// (STY set), whatever the terminal type says, and neither multiplexer is asked to
// grow; Escape at the notice, with the drive prompt behind it, ends the run.
TEST_F(GrowingTerminal, TheNoticeAdvisesForWhereItRunsAndEscapeLeavesIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> environment;
        std::string advice;
        bool asked;
    };
    const std::vector<Case> cases = {
        {"xterm", {}, "grows by itself where its resource allowWindowOps is true)", true},
        {"tmux", {{"TMUX", "zr-test-socket,1234,0"}}, "(in tmux: tmux resize-pane -y 25 where the window", false},
        {"screen", {{"STY", "1234.pts-0.host"}}, "(in screen: make the terminal window around screen larger", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyProgram::Options o = options("xterm-256color");
        o.environment = c.environment;
        PtyProgram program(o);
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.waitForOutput("other keys do nothing.")) << program.output();
        EXPECT_NE(program.output().find(c.advice), std::string::npos) << program.output();
        EXPECT_EQ(program.output().find(kGrowRequest) != std::string::npos, c.asked);
        ASSERT_TRUE(program.waitUntilReading());
        program.type("\x1b");
        const auto ending = program.waitForEnd();
        ASSERT_TRUE(ending.has_value());
        EXPECT_TRUE(ending->exited && ending->status == 0);
        EXPECT_EQ(program.modesNow(), program.modesAtStart());
        EXPECT_EQ(program.output().find(kDrivePrompt), std::string::npos);
    }
}

// A signal that ends the run while the program waits for the terminal to grow:
// the terminal's modes come back, and the old size is asked back after the request
// to grow (a terminal that takes the requests in order ends at its old size).
struct SignalInWaitCase {
    const char* name;
    int signal;
    std::chrono::milliseconds after;  // after the request to grow was seen
};

void PrintTo(const SignalInWaitCase& c, std::ostream* out) { *out << c.name; }

class SignalInTheSizeWait : public GrowingTerminal, public ::testing::WithParamInterface<SignalInWaitCase> {};

// The program waits half a second from its request on. Under load the test can see
// the request so late that the signal comes after the wait: the notice then stands
// in the output (the terminal did not grow, so nothing is asked back), and the run
// is made again, for a signal that comes within the wait.
constexpr int kRunsForASignalInTheWait = 5;

TEST_P(SignalInTheSizeWait, HandsTheTerminalBackAndAsksTheOldSizeBack) {
    const SignalInWaitCase& c = GetParam();
    for (int run = 1; run <= kRunsForASignalInTheWait; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        PtyProgram program(options("xterm-256color"));
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.waitForOutput(kGrowRequest)) << program.output();
        std::this_thread::sleep_for(c.after);
        program.signal(c.signal);
        const auto ending = program.waitForEnd();
        ASSERT_TRUE(ending.has_value()) << program.output();
        EXPECT_TRUE(ending->exited && ending->status == 128 + c.signal)
            << (ending->exited ? "exit status " : "signal ") << ending->status;
        EXPECT_EQ(program.modesNow(), program.modesAtStart());
        const std::string& out = program.output();
        const std::size_t grow = out.find(kGrowRequest);
        ASSERT_NE(grow, std::string::npos);
        if (out.find(kSizeNotice, grow) != std::string::npos) {
            EXPECT_EQ(out.find("\x1b[8;", grow + kGrowRequest.size()), std::string::npos)
                << "a size was asked for after a wait in which nothing grew: " << out.substr(grow);
            continue;
        }
        const std::size_t lastRequest = out.rfind("\x1b[8;");
        EXPECT_EQ(out.compare(lastRequest, kShrinkBack.size(), kShrinkBack), 0)
            << "the last size request is not the old size: " << out.substr(grow);
        EXPECT_GT(lastRequest, grow);
        return;
    }
    ADD_FAILURE() << "in " << kRunsForASignalInTheWait
                  << " runs the signal never came while the program waited for the terminal to grow";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SignalInTheSizeWait,
    ::testing::Values(SignalInWaitCase{"TermAtOnce", SIGTERM, 0ms}, SignalInWaitCase{"HupAfter5ms", SIGHUP, 5ms},
                      SignalInWaitCase{"Usr1After100ms", SIGUSR1, 100ms},
                      SignalInWaitCase{"TermAfter250ms", SIGTERM, 250ms},
                      SignalInWaitCase{"HupAfter400ms", SIGHUP, 400ms}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GrowingTerminal, AMultiplexerIsNotAskedAndTheNoticeComesAtOnce) {
    PtyProgram program(options("tmux-256color"));
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(kSizeNotice)) << program.output();
    EXPECT_EQ(program.output().find(kGrowRequest), std::string::npos);
}

class SmallTmux : public ::testing::Test {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

// tmux takes no window-size request: an 80x24 pane keeps its size. The notice
// says what makes the pane larger in tmux, and last how to leave.
TEST_F(SmallTmux, TheNoticeNamesTheSizesAndKeysWaitForTheScreen) {
    TmuxSession::Options options;
    options.height = 24;
    TmuxSession session(options);
    ASSERT_TRUE(session.start()) << session.lastError();
    ASSERT_TRUE(session.waitForText(kSizeNotice)) << session.dump();
    const std::vector<std::string> notice = {
        "The terminal is 80x24; the screen needs 80x25.",
        kSizeNotice,
        "(in tmux: tmux resize-pane -y 25 where the window has room, tmux set status off",
        "to use the status line's row, or a larger terminal around tmux)",
        "Escape leaves without saving, as it does on the screen; other keys do nothing.",
    };
    for (const std::string& line : notice) EXPECT_TRUE(session.waitForText(line, 0ms)) << line << "\n" << session.dump();
    EXPECT_FALSE(session.waitForText("xterm", 0ms)) << "xterm's advice inside tmux\n" << session.dump();
    const PaneState pane = session.paneState();
    EXPECT_FALSE(pane.cursorVisible);

    // A drive letter typed at the notice is not taken.
    ASSERT_TRUE(session.waitUntilReading()) << session.dump();
    session.sendKeys({"b"});
    ASSERT_TRUE(session.waitUntilReading()) << session.dump();
    session.resize(80, 25);
    ASSERT_TRUE(session.waitForTextAt(10, 20, kDrivePrompt)) << session.dump();
    EXPECT_FALSE(session.waitForText(kSizeNotice, 0ms)) << session.dump();
    TmuxSession::settle();
    EXPECT_TRUE(session.waitForTextAt(10, 20, kDrivePrompt, 0ms)) << "the key typed at the notice was taken\n"
                                                                   << session.dump();

    // With the screen in sight, Escape ends the run.
    ASSERT_TRUE(session.pressUntil({"Escape"}, [&session] { return !session.running(); })) << session.dump();
    const auto status = session.waitForExit(0ms);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(session.sttyAfter(), session.sttyBefore());
}

// A notice fitted to a narrow terminal: broken into lines at blanks, nothing cut off.
TEST_F(SmallTmux, TheNoticeFitsANarrowTerminal) {
    TmuxSession::Options options;
    options.width = 30;
    options.height = 12;
    TmuxSession session(options);
    ASSERT_TRUE(session.start()) << session.lastError();
    ASSERT_TRUE(session.waitForText("nothing.")) << session.dump();
    std::string text;
    for (const std::string& row : session.screen()) {
        const auto first = row.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        text += (text.empty() ? "" : " ") + row.substr(first);
    }
    EXPECT_EQ(text,
              "The terminal is 30x12; the screen needs 80x25. " + kSizeNotice +
                  " (in tmux: tmux resize-pane -x 80 -y 25 where the window has room, tmux set status off to "
                  "use the status line's row, or a larger terminal around tmux) Escape leaves without saving, as it "
                  "does on the screen; other keys do nothing.")
        << session.dump();
}

}  // namespace
}  // namespace zr::e2e
