#pragma once
// A DOS program's screen in the terminal the utility runs in, while DOSBox runs
// headless: the session's product logic (dossession/ScreenSession.h) fed with the
// mirror's bytes from the channel, the keys typed (decoded as for the utility's
// own screen, a lone Escape after ESCDELAY), the terminal's size and the time;
// the screen drawn through the terminal writer (TerminalWriter.h, in the DOS
// program's colours: TerminalStyle.h), only what changed, one write each time.
//
// The terminal's modes while it runs: the utility's own, and Ctrl+C, Ctrl+\ and
// Ctrl+Z are keys (ISIG off), not signals. A resize redraws; a terminal too small
// for the DOS screen shows the size notice while the program runs on; a graphics
// mode shows a note. A signal that would end the utility (held, posix/
// HeldSignals.h) closes DOSBox as in the window mode; so does the terminal hanging
// up. At every end the last screen stays, the terminal is given back as it was
// found (modes, attributes, the cursor and keypad), the cursor below the screen.
#include "posix/DosScreenRunner.h"

namespace zr {

class DosTerminal : public DosScreenRunner {
public:
    ScreenRunEnd run(const ScreenRun& run) override;
};

}  // namespace zr
