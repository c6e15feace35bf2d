#pragma once
// What stays with DOSBox while a DOS program's screen is shown in the utility's
// terminal: the terminal's side of the session (terminal/DosTerminal.h) draws the
// screen the mirror sends on the channel and sends it the keys, and ends DOSBox
// where the session says so or a held signal came, until DOSBox has ended.
#include <sys/types.h>

#include <functional>

#include "dossession/ScreenSession.h"
#include "posix/HeldSignals.h"
#include "posix/SupervisedChild.h"

namespace zr {

struct ScreenRun {
    pid_t emulator = -1;
    int channel = -1;        // the screen mirror's line (posix/ScreenPty.h)
    HeldSignals* signals{};  // held from before DOSBox started
    // Called once DOSBox has ended and before it is reaped (posix/EmulatorWatch.h).
    std::function<void()> beforeReap{};
    // Called every quarter of a second while DOSBox runs (the spool's room is
    // looked at: posix/SpoolWatch.h).
    std::function<void()> meanwhile{};
};

struct ScreenRunEnd {
    ChildEnd child{};
    SessionEnding ending = SessionEnding::None;
};

class DosScreenRunner {
public:
    virtual ~DosScreenRunner() = default;
    virtual ScreenRunEnd run(const ScreenRun& run) = 0;
};

}  // namespace zr
