#pragma once
// How much of the screen a console window shows. The console reports its window
// (the rectangle of the buffer on view) and the largest window it can show with the
// buffer, font and display it has; a window asked for beyond that does not show
// more (wine's console in a terminal takes a window of any size and shows only the
// terminal's rows).
#include <windows.h>

#include <algorithm>

#include "text/SizeNotice.h"

namespace zr {

inline TerminalSize visibleSize(const SMALL_RECT& window, COORD largest) {
    return {std::min(window.Bottom - window.Top + 1, static_cast<int>(largest.Y)),
            std::min(window.Right - window.Left + 1, static_cast<int>(largest.X))};
}

}  // namespace zr
