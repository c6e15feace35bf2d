// The program in a real terminal (tmux) at its first screen, the drive prompt:
// what it shows, how typed keys and terminal events reach it, and that it gives
// the terminal back as it found it.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/TmuxSession.h"

namespace zr::e2e {
namespace {

const std::string kBanner = "*********** KESTRAVOLINDRUM UTILITY CONFIGURATION PROGRAM 01-22-85 ***********";
const std::string kPrompt = "ENTER DATA DISK DRIVE LETTER (A,B,C,D)";
const std::string kInvalid = "INVALID DRIVE LETTER, TRY AGAIN";
const std::string kSizeNotice = "Please resize the terminal to 80x25";

class DrivePrompt : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_FALSE(TmuxSession::binary().empty()) << "ZRCONFIG_BINARY is not set";
        if (!terminfoExists(GetParam())) GTEST_SKIP() << "no terminfo entry for " << GetParam();
        TmuxSession::Options options;
        options.term = GetParam();
        session_ = std::make_unique<TmuxSession>(options);
        ASSERT_TRUE(session_->start()) << session_->lastError();
        ASSERT_TRUE(session_->waitForTextAt(10, 20, kPrompt)) << session_->dump();
        TmuxSession::settle();
    }

    // The key, pressed at the prompt, brings the rejection message on row 25.
    bool rejects(const std::string& key) {
        return session_->pressUntil({key}, [this] { return session_->waitForTextAt(25, 1, kInvalid, 0ms); });
    }

    // Escape ends the run: status 0, the terminal as it was before.
    void expectEscapeEndsCleanly() {
        session_->pressUntil({"Escape"}, [this] { return !session_->running(); });
        const auto status = session_->waitForExit(0ms);
        ASSERT_TRUE(status.has_value()) << "the program did not end\n" << session_->dump();
        EXPECT_EQ(*status, 0);
        expectHandedBack();
    }

    void expectHandedBack() {
        EXPECT_FALSE(session_->sttyBefore().empty());
        EXPECT_EQ(session_->sttyAfter(), session_->sttyBefore());
        const PaneState pane = session_->paneState();
        EXPECT_FALSE(pane.alternateScreen);
        EXPECT_TRUE(pane.cursorVisible);
    }

    TmuxSession& session() { return *session_; }

private:
    std::unique_ptr<TmuxSession> session_;
};

TEST_P(DrivePrompt, ShowsTheBannerAndThePromptOnAnOtherwiseEmptyScreen) {
    const auto rows = session().screen();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], kBanner);
    EXPECT_EQ(rows[9], std::string(19, ' ') + kPrompt);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || i == 9) continue;
        EXPECT_EQ(rows[i], "") << "row " << i + 1 << "\n" << session().dump();
    }
    const PaneState pane = session().paneState();
    // The ordinary screen, so that the last screen stays when the run has ended.
    EXPECT_FALSE(pane.alternateScreen);
    EXPECT_FALSE(pane.cursorVisible);
    EXPECT_EQ(pane.cursorRow, 10);
    EXPECT_EQ(pane.cursorColumn, 59);
}

TEST_P(DrivePrompt, InvalidLetterIsRejectedOnRow25) {
    ASSERT_TRUE(rejects("E")) << session().dump();
    EXPECT_EQ(session().row(10).substr(19, kPrompt.size()), kPrompt);
    EXPECT_TRUE(session().running());
    expectEscapeEndsCleanly();
}

TEST_P(DrivePrompt, EscapeEndsTheRunAndHandsTheTerminalBack) { expectEscapeEndsCleanly(); }

TEST_P(DrivePrompt, ExtendedKeysAreKeysNotEscapes) {
    // Each of these is an escape sequence on the wire. Taken apart, its ESC would
    // end the run at this prompt; decoded, it is a key that the prompt rejects.
    ASSERT_TRUE(rejects("C-Left")) << session().dump();
    for (const char* key : {"C-Right", "F1", "S-F3", "C-F5", "F12", "Up", "Home", "NPage", "DC", "BTab", "M-x", "M-1"}) {
        SCOPED_TRACE(key);
        session().sendKeys({key});
        TmuxSession::settle();
        ASSERT_TRUE(session().running()) << "the key ended the run";
    }
    EXPECT_EQ(session().row(10).substr(19, kPrompt.size()), kPrompt);
    expectEscapeEndsCleanly();
}

TEST_P(DrivePrompt, CtrlCIsCtrlBreakAndDoesNotEndTheRun) {
    // Ctrl+Break reaches the prompt as the key 3, which is no drive letter.
    ASSERT_TRUE(rejects("C-c")) << session().dump();
    TmuxSession::settle();
    EXPECT_TRUE(session().running());
    expectEscapeEndsCleanly();
}

TEST_P(DrivePrompt, EchoingAKeyCostsAFewBytesNotARedraw) {
    session().recordOutput();
    TmuxSession::settle();
    ASSERT_TRUE(rejects("E")) << session().dump();
    TmuxSession::settle();
    const std::string wire = session().recordedOutput();
    // The message, a cursor move before it and one after it.
    EXPECT_NE(wire.find(kInvalid), std::string::npos);
    EXPECT_LT(wire.size(), kInvalid.size() + 40) << wire;
    EXPECT_EQ(wire.find("\x1b[2J"), std::string::npos) << "the screen was cleared";
    EXPECT_EQ(wire.find(kPrompt), std::string::npos) << "the prompt was sent again";

    // Another rejected key changes nothing on the screen, and nothing is sent.
    session().clearRecordedOutput();
    session().sendKeys({"F"});
    TmuxSession::settle();
    EXPECT_LT(session().recordedOutput().size(), 16u) << session().recordedOutput();
    expectEscapeEndsCleanly();
}

TEST_P(DrivePrompt, ATooSmallTerminalShowsANoticeAndKeysDoNothingWhileItShows) {
    session().resize(60, 20);
    ASSERT_TRUE(session().waitForText(kSizeNotice)) << session().dump();
    EXPECT_TRUE(session().waitForText("The terminal is 60x20; the screen needs 80x25.", 0ms)) << session().dump();
    ASSERT_TRUE(session().waitUntilReading()) << session().dump();
    session().sendKeys({"E"});  // typed at the notice: thrown away
    ASSERT_TRUE(session().waitUntilReading()) << session().dump();
    session().resize(80, 25);
    ASSERT_TRUE(session().waitForTextAt(10, 20, kPrompt)) << session().dump();
    EXPECT_EQ(session().row(1).substr(0, kBanner.size()), kBanner);
    EXPECT_FALSE(session().waitForText(kSizeNotice, 0ms));
    EXPECT_FALSE(session().waitForText(kInvalid, 300ms)) << "a key typed at the notice was taken";
    ASSERT_TRUE(rejects("E")) << session().dump();
    expectEscapeEndsCleanly();
}

TEST_P(DrivePrompt, ALargerTerminalShowsTheScreenAtTheTopLeft) {
    session().resize(100, 30);
    TmuxSession::settle();
    ASSERT_TRUE(session().waitForTextAt(10, 20, kPrompt)) << session().dump();
    EXPECT_EQ(session().row(1).substr(0, kBanner.size()), kBanner);
    ASSERT_TRUE(rejects("E")) << session().dump();
    expectEscapeEndsCleanly();
}

TEST_P(DrivePrompt, CtrlZWithoutJobControlCarriesOn) {
    // The pane's shell has no job control, so the stop is not carried out; the
    // program gives the terminal back, takes it again and redraws.
    session().sendKeys({"C-z"});
    TmuxSession::settle();
    ASSERT_TRUE(session().waitForTextAt(10, 20, kPrompt)) << session().dump();
    EXPECT_EQ(session().row(1).substr(0, kBanner.size()), kBanner);
    ASSERT_TRUE(rejects("E")) << session().dump();
    expectEscapeEndsCleanly();
}

TEST_P(DrivePrompt, ADriveLetterIsAcceptedAndTheRunGoesOn) {
    ASSERT_TRUE(session().pressUntil({"b"}, [this] {
        return session().screen()[9].find(kPrompt) == std::string::npos;
    })) << session().dump();
    EXPECT_TRUE(session().running());
}

std::string termName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The terminal types tmux offers: its own entry, and plain screen, whose terminfo
// has no names for the modified keys.
INSTANTIATE_TEST_SUITE_P(Tmux, DrivePrompt, ::testing::Values(std::string("tmux-256color"), std::string("screen")),
                         termName);

}  // namespace
}  // namespace zr::e2e
