#pragma once
// The frames between the resident screen mirror (dos/zrscreen.asm, ZRSCREEN.COM)
// and the utility, over the serial line of DOSBox's COM4 (2E8h, IRQ 11) that the
// utility holds as a pseudo-terminal. Both ways a frame is
//
//     A5h, kind, n, n bytes of payload, CRC low, CRC high
//
// where the CRC is CRC-16 with the polynomial 1021h, starting at FFFFh, not
// reflected, no final xor (the check value of "123456789" is 29B1h), over the
// kind, n and the payload. Numbers of two bytes are low byte first. A reader
// takes nothing on trust: a frame whose CRC, length or fields are wrong is
// passed over from its A5h, and the reader looks for the next A5h.
//
// The screen is cells of a character (code page 437) and a PC attribute
// (foreground bits 0-3, background bits 4-6, bit 7 blink or bright background),
// numbered row by row from 0 at the top left: cell = row * columns + column.
//
// From the mirror:
//   'R' ready      1: the protocol version (kVersion). Sent when the mirror is
//                  loaded and before every mode frame.
//   'M' mode       4: the BIOS video mode, columns, rows, flags (ModeFlag). A text
//                  mode's screen is then unknown until a fill of the whole
//                  screen, which follows at once.
//   'F' fill       6: first cell, count (both two bytes), character, attribute:
//                  count equal cells from the first.
//   'T' text       3 + n: first cell (two bytes), attribute, n >= 1 characters.
//   'C' cells      2 + 2n: first cell (two bytes), n >= 1 (character, attribute).
//   'S' scroll     6: top row, bottom row, rows, direction (0 up, 1 down), the
//                  character and attribute of the rows that come in. The rows
//                  from top to bottom move by `rows` (1 to bottom - top).
//   'K' cursor     4: row, column, the first and the last scan line of its shape
//                  (the BIOS's 0040:0061 and 0040:0060: bit 5 of the first set,
//                  or a first line past the last, is a hidden cursor).
//   'U' update     0: the frames of one comparison are all sent: the screen as
//                  they leave it is whole, to be shown at once.
//   'H' heartbeat  1: how many ticks so far found the channel's settings changed
//                  and set them back (at most 255). Sent after a second without
//                  any other frame.
//   'W' written    1: the answer to a write-out request: 0 the printer program
//                  holds nothing more, 1 no printer program is resident.
// From the utility:
//   'k' key        3: character code, scan code, shift keys held (ShiftKey bits,
//                  as at 0040:0017).
//   'b' break      0: Ctrl+Break.
//   'r' resend     0: send the mode and the whole screen again.
//   'w' write out  0: have the printer program write out what it holds.
#include <cstddef>
#include <cstdint>

namespace zr::frames {

inline constexpr std::uint8_t kSync = 0xA5;
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeadBytes = 3;   // sync, kind, length
inline constexpr std::size_t kCrcBytes = 2;
inline constexpr std::size_t kMostPayload = 255;
inline constexpr std::size_t kMostFrame = kHeadBytes + kMostPayload + kCrcBytes;

// The largest text screen any frame may describe (DOSBox's VESA text modes go
// to 132x60); the mirror itself sends at most 8000 bytes of cells (80x50).
inline constexpr int kMostColumns = 132;
inline constexpr int kMostRows = 60;
inline constexpr int kMostCells = kMostColumns * kMostRows;

enum class Kind : std::uint8_t {
    Ready = 'R',
    Mode = 'M',
    Fill = 'F',
    Text = 'T',
    Cells = 'C',
    Scroll = 'S',
    Cursor = 'K',
    Update = 'U',
    Heartbeat = 'H',
    Written = 'W',
    Key = 'k',
    Break = 'b',
    Resend = 'r',
    WriteOut = 'w',
};

namespace ModeFlag {
inline constexpr std::uint8_t kText = 1;      // a text mode whose cells follow
inline constexpr std::uint8_t kBlink = 2;     // attribute bit 7 blinks (else: bright background)
inline constexpr std::uint8_t kTooLarge = 4;  // a text mode larger than the mirror keeps: no cells
}  // namespace ModeFlag

// The shift keys of the BIOS data area's flags at 0040:0017.
namespace ShiftKey {
inline constexpr std::uint8_t kRightShift = 1;
inline constexpr std::uint8_t kLeftShift = 2;
inline constexpr std::uint8_t kCtrl = 4;
inline constexpr std::uint8_t kAlt = 8;
}  // namespace ShiftKey

// The cursor's first scan line with this bit set hides it.
inline constexpr std::uint8_t kCursorHidden = 0x20;

// Written's answers.
inline constexpr std::uint8_t kAllWritten = 0;
inline constexpr std::uint8_t kNoPrinterProgram = 1;

// The mirror's program file, beside the printer program's (installed in
// lib/zrconfig, copied into the run's spool and loaded from there).
inline constexpr const char* kScreenProgram = "ZRSCREEN.COM";

// The COM port and IRQ of the channel, as DOSBox's [serial] line names them.
inline constexpr int kChannelPort = 4;
inline constexpr int kChannelIrq = 11;

// CRC-16 of the bytes, from `start` (the frames' CRC starts at kCrcStart).
inline constexpr std::uint16_t kCrcStart = 0xFFFF;
constexpr std::uint16_t crc16(const std::uint8_t* bytes, std::size_t count, std::uint16_t crc = kCrcStart) {
    for (std::size_t i = 0; i < count; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

}  // namespace zr::frames
