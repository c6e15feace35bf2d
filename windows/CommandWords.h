#pragma once
// The words of a program's command line on Windows: the line a program started
// with these words gets, as Windows programs split it again, and the words of
// ZR_DOS_EMULATOR.
#include <string>
#include <vector>

namespace zr {

// The command line of a program started with these words, as Windows programs
// split it again (each word quoted where it must be, a backslash doubled only
// before a quote).
std::string windowsCommandLine(const std::vector<std::string>& argv);

// The words of ZR_DOS_EMULATOR: the program's path in double quotes, then options
// separated by blanks; without quotes, a value with a path separator or a colon is
// one path (which may hold blanks), and a bare program name may be followed by
// options.
std::vector<std::string> emulatorWords(const std::string& setting);

// What to write where a ZR_DOS_EMULATOR without quotes named no program and holds a
// blank: the path in double quotes, and the options after it where it holds a
// program's name (".exe") followed by more ("C:\DOSBox\DOSBox.exe -noconsole" gives
// "C:\DOSBox\DOSBox.exe" -noconsole). Empty where the value is quoted or holds no
// blank.
std::string quotedEmulatorSetting(const std::string& setting);

}  // namespace zr
