#pragma once
// How a PC display attribute and cursor shape look on a terminal. The attribute 7
// (light grey on black) is the terminal's own default colours and 112 (black on light
// grey) is reverse video, so the screen fits the terminal's theme; other attributes
// take colours when the terminal has them.
#include <cstdint>

namespace zr {

struct CellStyle {
    bool defaultColours = true;  // foreground and background are unused
    int foreground = 0;          // ANSI colour numbers 0..7 (black, red, green, yellow, blue, ...)
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const CellStyle&) const = default;
};

// attr: bits 0-2 foreground (PC order: blue, green, red), bit 3 bright, bits 4-6
// background, bit 7 blink.
CellStyle cellStyle(std::uint8_t attr, bool terminalHasColours);

// The same for a DOS program's screen: bright colours as the colours 8 to 15 where
// the terminal has 16 (else bold, as above), and bit 7 as blink or, where the
// program's mode has it so (blink false), as a bright background, which a
// terminal of 8 colours shows as the plain one.
CellStyle dosCellStyle(std::uint8_t attr, bool terminalHasColours, bool sixteenColours, bool blink);

enum class CursorLook { Block, Underline };

// The cell the display models has 8 scan lines (0..7). A cursor that covers half
// the cell or more, or that wraps round (stop above start), is a block; a thinner
// one is an underline.
CursorLook cursorLook(int startLine, int stopLine);

}  // namespace zr
