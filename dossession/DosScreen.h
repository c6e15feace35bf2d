#pragma once
// The DOS program's screen as the utility knows it: the mirror's frames
// (dossession/FrameDecoder.h) applied to a grid of cells, with the mode, the
// cursor and the blink setting. A frame that does not fit the screen as it is
// (cells past its end, rows below it, any cells before the first mode) changes
// nothing and is counted: the picture may be wrong then, and the mirror should
// send everything again.
#include <cstdint>
#include <vector>

#include "dossession/FrameDecoder.h"

namespace zr {

struct DosCursor {
    int row = 0;
    int column = 0;
    std::uint8_t firstLine = 6;
    std::uint8_t lastLine = 7;
    // Hidden: the first line's bit 5, a first line past the last, or a place off
    // the screen.
    bool hidden = false;
    bool operator==(const DosCursor&) const = default;
};

class DosScreen {
public:
    // What a frame changed.
    enum class Change { Nothing, Cells, Mode, Cursor, Damage };

    Change apply(const MirrorFrame& frame);

    bool known() const { return known_; }  // a mode frame came
    const ModeFrame& mode() const { return mode_; }
    bool text() const { return (mode_.flags & frames::ModeFlag::kText) != 0; }
    bool blink() const { return (mode_.flags & frames::ModeFlag::kBlink) != 0; }
    int columns() const { return text() ? mode_.columns : 0; }
    int rows() const { return text() ? mode_.rows : 0; }
    const ScreenCell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>(row * mode_.columns + column)];
    }
    const DosCursor& cursor() const { return cursor_; }
    // Frames that did not fit, since the start.
    int damage() const { return damage_; }

private:
    Change mode(const ModeFrame& frame);
    Change cursor(const CursorFrame& frame);
    Change fill(const FillFrame& frame);
    Change text(const TextFrame& frame);
    Change cells(const CellsFrame& frame);
    Change scroll(const ScrollFrame& frame);
    bool inside(std::size_t first, std::size_t count) const;
    Change damaged();

    bool known_ = false;
    ModeFrame mode_{};
    std::vector<ScreenCell> cells_;
    CursorFrame cursorFrame_{};
    DosCursor cursor_{};
    int damage_ = 0;
};

}  // namespace zr
