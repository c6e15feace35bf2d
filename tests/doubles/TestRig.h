#pragma once
// A whole run's worth of devices on the test doubles, wired as the program wires
// the real ones.
#include <string_view>

#include "console/FunctionKeyLine.h"
#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "run/Run.h"
#include "runtime/FileTable.h"
#include "tests/doubles/FakeClock.h"
#include "tests/doubles/KeyScript.h"
#include "tests/doubles/MemoryDrives.h"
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
    FunctionKeyLine keyLine;
    TextScreen screen{display, clock, keyLine};
    Keyboard keyboard{keys, clock, keyLine, screen};
    FileTable files{drives};
    Run run{screen, keyboard, files, clock, programs, display, {}};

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
