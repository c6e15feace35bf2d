/*
 * Runs a DOS session as a state machine without doing any input or output itself: each event
 * returns the actions its caller is to carry out, such as bytes for the channel, a redraw or
 * closing the emulator. Bytes from the channel pass through the reader into the screen, and keys
 * go out as frames or to the menu. Time comes in as an argument, and deadline() tells when
 * timePassed() next has something to do. The count of frames so far tells whether the mirror has
 * ever answered, whatever state the menu hides.
 */
#include "dossession/ScreenSession.h"

#include <algorithm>
#include <cstdio>

#include "dossession/BiosKeys.h"
#include "dossession/FrameEncoder.h"

ZR_PLACEMENT(after_screen);

namespace zr {

ScreenSession::ScreenSession(SessionTime now, int terminalRows, int terminalColumns)
    : started_(now), terminalRows_(terminalRows), terminalColumns_(terminalColumns) {}

SessionActions ScreenSession::close(SessionEnding why) {
    state_ = SessionState::Ended;
    ending_ = why;
    return {.redraw = true, .closeEmulator = true};
}

SessionActions ScreenSession::askResend(SessionTime now) {
    // The time is noted only when a request really goes out, so lasting damage yields one request
    // per spacing instead of putting the next one off forever.
    if (lastResend_ && now - *lastResend_ < kResendSpacing) return {};
    lastResend_ = now;
    return {.toChannel = resendFrame()};
}

SessionActions ScreenSession::bytesArrived(std::string_view bytes, SessionTime now) {
    SessionActions actions;
    const FrameBatch batch = reader_.feed(bytes);
    const int damageBefore = screen_.damage();
    for (const MirrorFrame& frame : batch.frames) {
        ++frames_;
        const DosScreen::Change change = screen_.apply(frame);
        // Cell and cursor changes are only remembered here and drawn at the next update frame, so
        // a half-sent picture is not shown. A mode change is drawn at once.
        if (change == DosScreen::Change::Cells || change == DosScreen::Change::Cursor) undrawn_ = true;
        if (change == DosScreen::Change::Mode || (std::holds_alternative<UpdateFrame>(frame) && undrawn_)) {
            actions.redraw = true;
            undrawn_ = false;
        }
        // Either answer ends the session, as both mean there is nothing left to wait for. The rest
        // of the batch is dropped.
        if (std::holds_alternative<WrittenFrame>(frame) && state_ == SessionState::Leaving)
            return close(SessionEnding::LeftByUser);
    }
    // An open menu stays open when the first frame comes; menuKey later picks the state from
    // frames_. This precedes the damage test, so noise in the batch with the first frame already
    // counts.
    if (!batch.frames.empty() && state_ == SessionState::Starting) state_ = SessionState::Running;
    // Damage once the mirror speaks: something was lost, and the picture with it.
    const bool damaged = screen_.damage() != damageBefore ||
                         (state_ != SessionState::Starting && (batch.badFrames > 0 || batch.noiseBytes > 0));
    if (damaged) actions.toChannel += askResend(now).toChannel;
    return actions;
}

SessionActions ScreenSession::keyTyped(const Key& key, SessionTime now) {
    switch (state_) {
    case SessionState::Menu: return menuKey(key, now);
    case SessionState::Leaving:
    case SessionState::Ended: return {};
    case SessionState::Starting:
    case SessionState::Running: break;
    }
    // Tested before the Starting check, so the user can open the menu and leave even if the mirror
    // never answers. Other keys typed that early are dropped.
    if (key == kMenuKey) {
        state_ = SessionState::Menu;
        return {.redraw = true};
    }
    if (state_ == SessionState::Starting) return {};
    if (key == kBreakKey) return {.toChannel = breakFrame()};
    return {.toChannel = keyFrame(biosKeyOf(key))};
}

SessionActions ScreenSession::menuKey(const Key& key, SessionTime now) {
    const bool running = frames_ > 0;
    if (key.code == kLeaveKey || key.code == 'Q') {
        // With no frame yet there is nobody to answer a write-out request, so the session closes
        // at once. Otherwise it waits in Leaving for the answer or the time limit.
        if (!running) return close(SessionEnding::LeftByUser);
        state_ = SessionState::Leaving;
        leaving_ = now;
        return {.toChannel = writeOutFrame(), .redraw = true};
    }
    state_ = running ? SessionState::Running : SessionState::Starting;
    SessionActions actions{.redraw = true};
    // The menu key pressed twice reaches the DOS program once. Any other key only closes the menu
    // and is not passed on.
    if (key == kMenuKey && running) actions.toChannel = keyFrame(biosKeyOf(key));
    return actions;
}

SessionActions ScreenSession::timePassed(SessionTime now) {
    if (state_ == SessionState::Starting && frames_ == 0 && now - started_ >= kFirstFrameLimit)
        return close(SessionEnding::Unanswered);
    // The limit runs from the session's start, so opening the menu does not extend it.
    if (state_ == SessionState::Menu && frames_ == 0 && now - started_ >= kFirstFrameLimit)
        return close(SessionEnding::Unanswered);
    if (state_ == SessionState::Leaving && now - leaving_ >= kWriteOutLimit) return close(SessionEnding::LeftByUser);
    return {};
}

// Asks for a redraw whatever has changed, and clears the mark so that the next update frame does
// not draw the same picture again.
SessionActions ScreenSession::redrawn() {
    undrawn_ = false;
    return {.redraw = true};
}

SessionActions ScreenSession::terminalResized(int rows, int columns) {
    terminalRows_ = rows;
    terminalColumns_ = columns;
    return {.redraw = true};
}

// Must name the same states and limits as timePassed(), or a caller sleeping until this time would
// wake too late or for nothing. No value means that no limit is running.
std::optional<SessionTime> ScreenSession::deadline() const {
    if (frames_ == 0 && (state_ == SessionState::Starting || state_ == SessionState::Menu))
        return started_ + kFirstFrameLimit;
    if (state_ == SessionState::Leaving) return leaving_ + kWriteOutLimit;
    return std::nullopt;
}

SessionView ScreenSession::view() const {
    // Asked first, because before any mode frame text() is false too and would give the graphics
    // note.
    if (!screen_.known()) return SessionView::Nothing;
    if (!screen_.text()) return SessionView::GraphicsNote;
    // A 25-row DOS screen in a 24-row terminal gives the notice, even if the columns fit.
    if (terminalRows_ < screen_.rows() || terminalColumns_ < screen_.columns()) return SessionView::SizeNotice;
    return SessionView::Screen;
}

// Takes the longest wording that fits: 80 columns get the first, which needs 76, and 60 get the
// second, which needs 52. Below that the shortest is used, cut to the width; a negative width
// counts as 0 and gives an empty line.
std::string menuLine(int columns) {
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 0));
    for (const char* line : {"Ctrl+] menu: q ends the DOS session, Ctrl+] sends Ctrl+], other keys go back",
                             "q: end the DOS session  Ctrl+]: send it  other: back"})
        if (std::string(line).size() <= width) return line;
    return std::string("q: end  ^]: send ^]  other: back").substr(0, width);
}

std::string graphicsNote(int mode) {
    char number[8];
    // Mode 19 is printed as 13h. The mask keeps it to two digits, so the text fits the buffer.
    std::snprintf(number, sizeof number, "%02Xh", mode & 0xFF);
    return std::string("The DOS program uses graphics mode ") + number +
           ", which a terminal cannot show: run it with ZR_DOS_SCREEN=window. Ctrl+] opens the menu.";
}

std::string sizeNoticeKeys() {
    return "The DOS program runs on and the keys still go to it, all but Ctrl+], which opens the menu.";
}

}  // namespace zr
