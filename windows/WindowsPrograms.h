#pragma once
// Program files in the current directory, started in this program's place: a
// Windows program directly, a DOS program in DOSBox for Windows (DosBoxStart.h).
// Windows cannot replace a running process, so the run waits for the program
// and ends with its exit code (ProgramRun.h).
#include "host/Programs.h"
#include "windows/DosBoxStart.h"

namespace zr {

class WindowsPrograms : public Programs {
public:
    // Reads the settings (ZR_DOS_EMULATOR, ZR_DRIVE_x, ProgramFiles, ...) from the
    // environment when a program is started.
    WindowsPrograms();
    explicit WindowsPrograms(SettingLookup setting);

    // The file of that name in the current directory (Windows finds names without
    // regard to case), when it is a Windows or a DOS program.
    ProgramLookup find(const std::string& name) override;
    // Runs the program and waits for it (Replaced, with its exit code): no start
    // here is Running.
    ProgramStart start(const std::string& path) override;
    // The line on standard error (MessageLines.h).
    void reportEnd(const std::string& line) override;

private:
    SettingLookup setting_;
};

}  // namespace zr
