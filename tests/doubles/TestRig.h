#pragma once
// A whole run's worth of devices on the test doubles, wired as the program wires
// the real ones (runstate/WiredRun.h).
#include <string_view>

#include "runstate/WiredRun.h"
#include "tests/doubles/FakeClock.h"
#include "tests/doubles/KeyScript.h"
#include "tests/doubles/MemoryDrives.h"
#include "tests/doubles/RecordPrinting.h"
#include "tests/doubles/RecordingPrograms.h"
#include "tests/doubles/ScriptedKeyboard.h"
#include "tests/doubles/VirtualDisplay.h"

namespace zr::test {

struct TestRig {
    VirtualDisplay display;
    FakeClock clock;
    ScriptedKeyboard keys;
    MemoryDrives drives;
    RecordingPrograms programs;
    WiredRun wired{{display, keys, clock, drives, programs}};
    FunctionKeyLine& keyLine = wired.console.keyLine;
    TextScreen& screen = wired.console.screen;
    Keyboard& keyboard = wired.console.keyboard;
    FileTable& files = wired.files;
    Run& run = wired.run;

    // Plays a key script (tests/doubles/KeyScript.h).
    TestRig& press(std::string_view script) {
        pressKeys(keys, script);
        return *this;
    }

    // The display as 25 rows.
    std::vector<std::string> rows() const { return display.rows(); }
    std::string row(int r) const { return display.row(r); }
};

}  // namespace zr::test
