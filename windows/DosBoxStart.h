#pragma once
// Running a DOS program in DOSBox for Windows. DOSBox is the program that
// ZR_DOS_EMULATOR names (windows/CommandWords.h: emulatorWords), else the first of its
// usual places that holds it, else DOSBox.exe on the search path. The run waits for
// DOSBox to end; the private folder with its configuration file is removed then.
// The printer output of the DOS program is DOSBox's own business: nothing of it
// is captured on Windows.
#include <optional>
#include <string>
#include <vector>

#include "host/Programs.h"
#include "host/Settings.h"

namespace zr {

// The paths where DOSBox for Windows is usually installed, in the order they are tried.
std::vector<std::string> usualDosBoxPlaces(const SettingLookup& setting);

// Runs the DOS program at `path` (in the current directory) and waits; returns its
// end, or the reason it could not start with what to do about it.
ProgramStart startDosBox(const std::string& path, const SettingLookup& setting);

}  // namespace zr
