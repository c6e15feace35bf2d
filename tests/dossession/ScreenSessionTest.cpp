// The DOS session in the terminal as product logic, with the time given: the
// first frame's time-out, the keys, the menu and the ways out of it, the resend
// after damage, and the view for each screen and terminal size.
#include <gtest/gtest.h>

#include <string>

#include "dossession/BiosKeys.h"
#include "dossession/FrameEncoder.h"
#include "dossession/ScreenSession.h"

namespace zr::test {
namespace {

using namespace std::chrono_literals;

// Drives a ScreenSession by hand: mirror bytes, keys, sizes and times go in, and the returned
// SessionActions say what to send, whether to redraw and whether to close the emulator. No clock
// is read, so the tests pick their own milliseconds. Tests of a running session start from
// answered(); those of the start-up build a session at 0 ms.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

const std::string kMode80x25 = encodeFrame(frames::Kind::Mode, bytes({3, 80, 25, 3}));
// Numbers go low byte first: from cell 0, 0xD0, 0x07 is 0x07D0 = 2000 cells, the whole 80 x 25, as
// blanks with attribute 7.
const std::string kFill80x25 = encodeFrame(frames::Kind::Fill, bytes({0, 0, 0xD0, 0x07, ' ', 7}));
const std::string kUpdate = encodeFrame(frames::Kind::Update);

// A session whose mirror has answered: the mode and the screen came at 1 s.
ScreenSession answered(int rows = 25, int columns = 80) {
    ScreenSession session(0ms, rows, columns);
    // Three frames arrive in one piece and must all be taken in; the closing Update makes redraw
    // true.
    const SessionActions actions = session.bytesArrived(kMode80x25 + kFill80x25 + kUpdate, 1000ms);
    EXPECT_TRUE(actions.redraw);
    EXPECT_EQ(session.state(), SessionState::Running);
    return session;
}

TEST(ScreenSession, DrawsWhenTheMirrorSaysItsUpdateIsWhole) {
    ScreenSession session = answered();
    EXPECT_FALSE(session.undrawn());
    // Until an Update follows, the text is only held as undrawn, so no half-changed screen is
    // shown.
    SessionActions actions = session.bytesArrived(encodeFrame(frames::Kind::Text, bytes({0, 0, 7, 'a', 'b'})), 2000ms);
    EXPECT_FALSE(actions.redraw);
    EXPECT_TRUE(session.undrawn());
    actions = session.bytesArrived(encodeFrame(frames::Kind::Cursor, bytes({0, 2, 6, 7})) +
                                       encodeFrame(frames::Kind::Update), 2010ms);
    EXPECT_TRUE(actions.redraw);
    EXPECT_FALSE(session.undrawn());
    // An update with nothing new draws nothing; the host's own redraw clears it.
    EXPECT_FALSE(session.bytesArrived(encodeFrame(frames::Kind::Update), 2020ms).redraw);
    session.bytesArrived(encodeFrame(frames::Kind::Text, bytes({0, 0, 7, 'c'})), 2030ms);
    EXPECT_TRUE(session.redrawn().redraw);
    EXPECT_FALSE(session.undrawn());
}

TEST(ScreenSession, ClosesDosBoxWhenNoFrameComesWithinTenSeconds) {
    ScreenSession session(0ms, 25, 80);
    // The deadline equals the limit itself because this session began at 0 ms; it is due at
    // exactly 10000 ms, not at 9999.
    EXPECT_EQ(session.deadline(), kFirstFrameLimit);
    EXPECT_FALSE(session.timePassed(9999ms).closeEmulator);
    EXPECT_EQ(session.state(), SessionState::Starting);
    // Bytes that are no frame do not count as an answer.
    session.bytesArrived("DOSBox noise", 5000ms);
    const SessionActions actions = session.timePassed(10000ms);
    EXPECT_TRUE(actions.closeEmulator);
    EXPECT_EQ(session.state(), SessionState::Ended);
    EXPECT_EQ(session.ending(), SessionEnding::Unanswered);
}

TEST(ScreenSession, NeedsNoTimeOutOnceTheMirrorAnswered) {
    ScreenSession session = answered();
    EXPECT_EQ(session.deadline(), std::nullopt);
    EXPECT_FALSE(session.timePassed(60000ms).closeEmulator);
    EXPECT_EQ(session.state(), SessionState::Running);
}

struct KeyCase {
    const char* what;
    Key key;
    std::string toChannel;
};

class TypedKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypedKey, GoesToTheMirror) {
    ScreenSession session = answered();
    const SessionActions actions = session.keyTyped(GetParam().key, 2000ms);
    EXPECT_EQ(actions.toChannel, GetParam().toChannel) << GetParam().what;
    EXPECT_FALSE(actions.closeEmulator);
    EXPECT_EQ(session.state(), SessionState::Running);
}

// Keys are given as character and scan code, and the frame must add the shift state: 3 with 0x2E
// gets kCtrl, 0 with 107 gets kAlt. Ctrl+C thus reaches the program and does not end the session.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, TypedKey,
    ::testing::Values(KeyCase{"a letter", {'a', 0x1E}, keyFrame({'a', 0x1E, 0})},
                      KeyCase{"Ctrl+C, the DOS key", {3, 0x2E}, keyFrame({3, 0x2E, frames::ShiftKey::kCtrl})},
                      KeyCase{"Alt+F4", {0, 107}, keyFrame({0, 107, frames::ShiftKey::kAlt})},
                      KeyCase{"Escape", {27, 1}, keyFrame({27, 1, 0})},
                      KeyCase{"Ctrl+\\ as Ctrl+Break", kBreakKey, breakFrame()}));

TEST(ScreenSession, DropsKeysBeforeTheMirrorAnswers) {
    ScreenSession session(0ms, 25, 80);
    EXPECT_TRUE(session.keyTyped({'a', 0x1E}, 100ms).toChannel.empty());
}

// The menu swallows the key that leaves it, and the redraw is needed to put the screen back.
TEST(ScreenSession, MenuGoesBackOnAnotherKeyWithoutPassingIt) {
    ScreenSession session = answered();
    EXPECT_TRUE(session.keyTyped(kMenuKey, 2000ms).redraw);
    EXPECT_TRUE(session.menuShown());
    const SessionActions actions = session.keyTyped({'x', 0x2D}, 2100ms);
    EXPECT_TRUE(actions.redraw);
    EXPECT_TRUE(actions.toChannel.empty());
    EXPECT_EQ(session.state(), SessionState::Running);
}

// Since Ctrl+] opens the menu, a program gets it only when it is typed twice: the second goes out
// as character 29, scan code 27.
TEST(ScreenSession, MenuSendsCtrlBracketItselfOnASecondOne) {
    ScreenSession session = answered();
    session.keyTyped(kMenuKey, 2000ms);
    const SessionActions actions = session.keyTyped(kMenuKey, 2100ms);
    EXPECT_EQ(actions.toChannel, keyFrame({29, 27, frames::ShiftKey::kCtrl}));
    EXPECT_EQ(session.state(), SessionState::Running);
}

TEST(ScreenSession, QuitAsksForTheWriteOutAndClosesAtItsAnswer) {
    ScreenSession session = answered();
    session.keyTyped(kMenuKey, 2000ms);
    // q only asks for the write-out and turns the session to Leaving. Until the Written frame
    // comes, typed keys are dropped, and another frame, here a heartbeat, does not count as the
    // answer.
    SessionActions actions = session.keyTyped({'q', 0x10}, 2100ms);
    EXPECT_EQ(actions.toChannel, writeOutFrame());
    EXPECT_FALSE(actions.closeEmulator);
    EXPECT_EQ(session.state(), SessionState::Leaving);
    EXPECT_TRUE(session.keyTyped({'a', 0x1E}, 2200ms).toChannel.empty());
    EXPECT_FALSE(session.bytesArrived(encodeFrame(frames::Kind::Heartbeat, bytes({0})), 2300ms).closeEmulator);
    actions = session.bytesArrived(encodeFrame(frames::Kind::Written, bytes({0})), 2400ms);
    EXPECT_TRUE(actions.closeEmulator);
    EXPECT_EQ(session.ending(), SessionEnding::LeftByUser);
}

TEST(ScreenSession, QuitClosesAfterTheWriteOutLimitWithoutAnAnswer) {
    ScreenSession session = answered();
    session.keyTyped(kMenuKey, 2000ms);
    session.keyTyped({'q', 0x10}, 2000ms);
    // The wait is counted from the q at 2000 ms; closing at 7000 makes the limit 5 s. The ending
    // is still LeftByUser, as the silence came after the user's choice.
    EXPECT_EQ(session.deadline(), 2000ms + kWriteOutLimit);
    EXPECT_FALSE(session.timePassed(6999ms).closeEmulator);
    EXPECT_TRUE(session.timePassed(7000ms).closeEmulator);
    EXPECT_EQ(session.ending(), SessionEnding::LeftByUser);
}

// The menu works while the session is still Starting; with no mirror to answer a write-out, q
// skips the Leaving wait.
TEST(ScreenSession, QuitBeforeTheMirrorAnswersClosesAtOnce) {
    ScreenSession session(0ms, 25, 80);
    session.keyTyped(kMenuKey, 1000ms);
    EXPECT_TRUE(session.keyTyped({'q', 0x10}, 1100ms).closeEmulator);
    EXPECT_EQ(session.ending(), SessionEnding::LeftByUser);
}

// The half second counts from the last request sent, so the damage at 2400 does not put off the
// one at 2500. The Fill at 3100 has a good CRC but starts at 0x07CF = 1999, the last cell, with a
// count of 2, so its second cell lies outside the 2000.
TEST(ScreenSession, AsksForEverythingAgainAfterDamageAtMostTwiceASecond) {
    ScreenSession session = answered();
    std::string bad = encodeFrame(frames::Kind::Cursor, bytes({1, 2, 6, 7}));
    // One bit flipped in the last byte, part of the CRC, makes the check fail while the length
    // stays right.
    bad.back() = static_cast<char>(bad.back() ^ 1);
    EXPECT_EQ(session.bytesArrived(bad, 2000ms).toChannel, resendFrame());
    EXPECT_TRUE(session.bytesArrived(bad, 2400ms).toChannel.empty());
    EXPECT_EQ(session.bytesArrived(bad, 2500ms).toChannel, resendFrame());
    // Cells past the screen's end: the picture may be wrong too.
    EXPECT_EQ(session.bytesArrived(encodeFrame(frames::Kind::Fill, bytes({0xCF, 0x07, 2, 0, 'x', 7})), 3100ms).toChannel,
              resendFrame());
}

TEST(ScreenSession, ShowsTheViewForTheScreenAndTheTerminal) {
    // One row short of the mode's 25, so the notice shows until the terminal grows.
    ScreenSession session(0ms, 24, 80);
    EXPECT_EQ(session.view(), SessionView::Nothing);
    session.bytesArrived(kMode80x25 + kFill80x25, 1000ms);
    EXPECT_EQ(session.view(), SessionView::SizeNotice);
    EXPECT_TRUE(session.terminalResized(25, 80).redraw);
    EXPECT_EQ(session.view(), SessionView::Screen);
    session.bytesArrived(encodeFrame(frames::Kind::Mode, bytes({3, 80, 50, 1})), 2000ms);
    EXPECT_EQ(session.view(), SessionView::SizeNotice);
    // Keys still go to the program while the notice shows.
    EXPECT_EQ(session.keyTyped({'a', 0x1E}, 2100ms).toChannel, keyFrame({'a', 0x1E, 0}));
    // 40 x 25 would fit this terminal, yet the note is shown: for a graphics mode the size does
    // not decide.
    session.bytesArrived(encodeFrame(frames::Kind::Mode, bytes({0x13, 40, 25, 0})), 3000ms);
    EXPECT_EQ(session.view(), SessionView::GraphicsNote);
}

TEST(ScreenSession, TextsFitTheirWidth) {
    // At 20 columns the 22 characters of the phrase looked for next cannot fit whole, so that
    // check uses 80.
    for (int columns : {80, 40, 20}) EXPECT_LE(menuLine(columns).size(), static_cast<std::size_t>(columns));
    EXPECT_NE(menuLine(80).find("q ends the DOS session"), std::string::npos);
    EXPECT_NE(graphicsNote(0x13).find("13h"), std::string::npos);
    EXPECT_NE(graphicsNote(0x13).find("ZR_DOS_SCREEN=window"), std::string::npos);
}

}  // namespace
}  // namespace zr::test
