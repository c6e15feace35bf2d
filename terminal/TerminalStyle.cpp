/*
 * Turns a PC attribute byte into a CellStyle, and a range of cursor scan lines into a block or an
 * underline. dosCellStyle builds on cellStyle: it passes the byte on with bit 7 kept or cleared,
 * then adds 8 to the colour numbers that are to be bright. The functions keep no state between
 * calls.
 */
#include "terminal/TerminalStyle.h"

#include <algorithm>
#include <array>

namespace zr {

namespace {

constexpr std::uint8_t kNormal = 7;
constexpr std::uint8_t kInverse = 112;
// PC colour numbers (bit 0 blue, bit 2 red) to ANSI ones (bit 0 red, bit 2 blue).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kCellLastLine = 7;
constexpr int kBlockFrom = 4;  // lines covered

}  // namespace

CellStyle cellStyle(std::uint8_t attr, bool terminalHasColours) {
    CellStyle style;
    // Only the exact byte keeps the default colours: 0Fh goes on and, with colours, becomes bold 7
    // on 0.
    if (attr == kNormal) return style;
    if (attr == kInverse) {
        style.reverse = true;
        return style;
    }
    const int foreground = attr & 7;
    const int background = (attr >> 4) & 7;
    style.bold = (attr & 0x08) != 0;
    style.blink = (attr & 0x80) != 0;
    if (terminalHasColours) {
        style.defaultColours = false;
        style.foreground = kAnsiOfPc[static_cast<std::size_t>(foreground)];
        style.background = kAnsiOfPc[static_cast<std::size_t>(background)];
    } else {
        style.reverse = background != 0;
    }
    return style;
}

CellStyle dosCellStyle(std::uint8_t attr, bool terminalHasColours, bool sixteenColours, bool blink) {
    if (blink || (attr & 0x80) == 0 || !terminalHasColours) {
        CellStyle style = cellStyle(blink ? attr : static_cast<std::uint8_t>(attr & 0x7F), terminalHasColours);
        // 1Eh has PC foreground 6, ANSI 3, so it becomes colour 11 without bold.
        if (!style.defaultColours && sixteenColours && style.bold) {
            style.bold = false;
            style.foreground += 8;
        }
        return style;
    }
    // Bit 7 a bright background.
    CellStyle style = dosCellStyle(static_cast<std::uint8_t>(attr & 0x7F), true, sixteenColours, true);
    if (style.reverse || style.defaultColours) {
        // Attributes 07h and 70h with a bright background: their colours spelt out.
        style = CellStyle{.defaultColours = false,
                          .foreground = kAnsiOfPc[static_cast<std::size_t>(attr & 7)],
                          .background = kAnsiOfPc[static_cast<std::size_t>((attr >> 4) & 7)]};
    }
    // F0h comes here as 0 on 7 and leaves as 0 on 15.
    if (sixteenColours) style.background += 8;
    return style;
}

CursorLook cursorLook(int startLine, int stopLine) {
    if (stopLine < startLine) return CursorLook::Block;
    const int covered = std::min(stopLine, kCellLastLine) - startLine + 1;
    return covered >= kBlockFrom ? CursorLook::Block : CursorLook::Underline;
}

}  // namespace zr
