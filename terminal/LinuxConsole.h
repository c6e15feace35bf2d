#pragma once
// The Linux virtual console. Its keyboard sends the cursor keys (arrows, Home, End,
// PgUp, PgDn, Ins, Del) alike with or without Ctrl, Alt or Shift, so Ctrl+Left
// arrives as plain Left. The console tells its current shift state when asked; the
// decoder asks it as such a key is decoded (KeyDecoder::setModifierProbe).
namespace zr {

// Whether the terminal on fd is the Linux console: TERM is "linux", or the console's
// keyboard answers on fd.
bool isLinuxConsole(int fd, const char* term);

// The keys held down on the console now, as modifier bits (PcKeys.h); 0 when the
// console does not answer (TERM=linux over a remote login, for example).
unsigned consoleModifiers(int fd);

// The console's shift state (one bit per shift key, as the console numbers them)
// as modifier bits: Shift, Ctrl and Alt; the other shift keys count for nothing.
unsigned modifiersFromShiftState(unsigned shiftState);

}  // namespace zr
