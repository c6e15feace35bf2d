#pragma once
// A DOS session in the user's terminal, as product logic: what the utility does
// with the screen mirror's bytes, the keys typed and the time that passes. The
// host feeds it (bytes from the channel, keys from the terminal's decoder, the
// terminal's size, the clock's reading) and carries out what it answers: bytes
// for the channel, a new drawing of the view, DOSBox to be closed. Pure: the time
// comes in as a value.
//
// - Starting: until the first good frame. None within kFirstFrameLimit: DOSBox is
//   closed and the session ends unanswered.
// - The view is to be drawn again when the mirror says an update is whole (its
//   update frame), and at once for a new mode; frames in between only gather.
// - Running: every key goes to the DOS program as its BIOS word, Ctrl+\ as
//   Ctrl+Break, Ctrl+C as the key it is; Ctrl+] opens the menu. Damage on the
//   line or frames that do not fit the screen ask for everything again (at most
//   every kResendSpacing).
// - Menu (one line on the terminal's last row, menuLine()): q ends the session,
//   Ctrl+] sends Ctrl+] to the program, any other key goes back. Keys are not
//   passed on meanwhile; the DOS program runs on.
// - Leaving: the mirror was asked to have the printer program write out what it
//   holds; at its answer, or after kWriteOutLimit, DOSBox is closed and the
//   session ends left by the user.
// The view: nothing yet before the first mode, the DOS screen, the size notice
// when the terminal is smaller than the DOS screen (keys still go to the
// program), or a note for a graphics mode.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "dossession/DosScreen.h"
#include "dossession/FrameDecoder.h"
#include "host/Key.h"

namespace zr {

using SessionTime = std::chrono::milliseconds;

inline constexpr SessionTime kFirstFrameLimit{10000};
inline constexpr SessionTime kWriteOutLimit{5000};
inline constexpr SessionTime kResendSpacing{500};

// Keys of the session itself.
inline constexpr Key kMenuKey{29, 27};   // Ctrl+]
inline constexpr Key kBreakKey{28, 43};  // Ctrl+\ .
inline constexpr std::uint8_t kLeaveKey = 'q';

enum class SessionState { Starting, Running, Menu, Leaving, Ended };
enum class SessionEnding { None, LeftByUser, Unanswered };
enum class SessionView { Nothing, Screen, SizeNotice, GraphicsNote };

struct SessionActions {
    std::string toChannel{};     // bytes for the mirror
    bool redraw = false;         // the view or the menu line changed
    bool closeEmulator = false;  // DOSBox is to close now
};

class ScreenSession {
public:
    ScreenSession(SessionTime now, int terminalRows, int terminalColumns);

    SessionActions bytesArrived(std::string_view bytes, SessionTime now);
    SessionActions keyTyped(const Key& key, SessionTime now);
    SessionActions timePassed(SessionTime now);
    SessionActions terminalResized(int rows, int columns);
    // Frames were left undrawn for long enough (undrawn()): they are drawn.
    SessionActions redrawn();
    // DOSBox ended by itself: the session is over.
    void emulatorEnded() { state_ = SessionState::Ended; }

    // When timePassed is next due; nothing while no time-out runs.
    std::optional<SessionTime> deadline() const;
    SessionState state() const { return state_; }
    SessionEnding ending() const { return ending_; }
    SessionView view() const;
    bool menuShown() const { return state_ == SessionState::Menu; }
    const DosScreen& screen() const { return screen_; }
    // The frames that came.
    int frames() const { return frames_; }
    // Frames changed the screen since the last redraw the session asked for, and
    // the mirror has not said that its update is whole (it says so with an
    // update frame; the host draws after a while all the same).
    bool undrawn() const { return undrawn_; }

private:
    SessionActions close(SessionEnding why);
    SessionActions askResend(SessionTime now);
    SessionActions menuKey(const Key& key, SessionTime now);

    SessionState state_ = SessionState::Starting;
    SessionEnding ending_ = SessionEnding::None;
    SessionTime started_;
    SessionTime leaving_{};
    std::optional<SessionTime> lastResend_;
    int terminalRows_;
    int terminalColumns_;
    FrameReader reader_;
    DosScreen screen_;
    int frames_ = 0;
    bool undrawn_ = false;
};

// The menu's line, at most `columns` wide.
std::string menuLine(int columns);
// The note for a graphics mode, at most `columns` wide per line.
std::string graphicsNote(int mode);
// The last paragraph of the size notice while the DOS program runs on.
std::string sizeNoticeKeys();

}  // namespace zr
