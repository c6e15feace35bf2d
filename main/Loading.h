#pragma once
#include <chrono>

#include "host/Clock.h"
#include "runstate/Run.h"

namespace zr {

// The pause that keeps "USING DEFAULT CONFIGURATION" readable before the screen
// replaces it.
inline constexpr Delay kDefaultsPause{"defaults message", std::chrono::microseconds(1000000)};

// Reads the eight entries of the configuration file into the record, with the
// failure handler UseDefaults in force while the file is opened and read.
void loadConfig(Run& run);

// The handler UseDefaults: the message on row 25, the defaults in two halves around
// the pause.
void useDefaults(Run& run);

}  // namespace zr
