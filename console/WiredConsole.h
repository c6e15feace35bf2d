#pragma once
// The console wired on a platform's display, keyboard device and clock: the text
// screen and the keyboard with the function-key line they share (the keyboard
// binds its texts, the screen draws it on row 25). The one place that puts them
// together; a run (runstate/WiredRun.h) and the console's tests build on it.
#include "console/FunctionKeyLine.h"
#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "host/Clock.h"
#include "host/Display.h"
#include "host/KeyboardDevice.h"

namespace zr {

struct WiredConsole {
    WiredConsole(Display& display, KeyboardDevice& device, Clock& clock)
        : screen(display, clock, keyLine), keyboard(device, clock, keyLine, screen) {}
    WiredConsole(const WiredConsole&) = delete;
    WiredConsole& operator=(const WiredConsole&) = delete;

    FunctionKeyLine keyLine;
    TextScreen screen;
    Keyboard keyboard;
};

}  // namespace zr
