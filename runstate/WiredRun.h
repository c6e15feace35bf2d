#pragma once
// One place that wires a run: a platform's devices (its display, keyboard device,
// clock, drives and programs) become the console, the file table and the Run over
// them. The program, the tests and every platform build a run through it, each
// with its own devices.
#include "console/WiredConsole.h"
#include "host/Clock.h"
#include "host/Display.h"
#include "host/DriveSet.h"
#include "host/KeyboardDevice.h"
#include "host/Programs.h"
#include "runstate/Run.h"
#include "core/FileTable.h"

namespace zr {

// What a platform gives a run.
struct HostDevices {
    Display& display;
    KeyboardDevice& keyboard;
    Clock& clock;
    DriveSet& drives;
    Programs& programs;
};

struct WiredRun {
    explicit WiredRun(const HostDevices& host)
        : console(host.display, host.keyboard, host.clock),
          files(host.drives),
          run{console.screen, console.keyboard, files, host.clock, host.programs, host.display, {}} {}
    WiredRun(const WiredRun&) = delete;
    WiredRun& operator=(const WiredRun&) = delete;

    WiredConsole console;
    FileTable files;
    Run run;
};

}  // namespace zr
