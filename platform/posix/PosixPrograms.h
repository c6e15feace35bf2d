#pragma once
// Program files in the current directory, started by replacing this process: a
// DOS program through the DOS emulator (see DosStart.h), any other with execv.
#include "platform/Programs.h"
#include "platform/posix/DosStart.h"

namespace zr {

class PosixPrograms : public Programs {
public:
    // Reads the settings (ZR_DOS_EMULATOR, ZR_DRIVE_x, DISPLAY, PATH, ...) from the
    // environment when a program is started.
    PosixPrograms();
    explicit PosixPrograms(SettingLookup setting);

    ProgramLookup find(const std::string& name) override;
    // A DOS program goes to the emulator; any other file is started with execv, with
    // no shell and no search path. Returns only when that failed, with the reason.
    ProgramStart replaceProcess(const std::string& path) override;
    // The line on standard error, its control bytes shown as \xHH
    // (platform/MessageText.h), so that a directory name cannot send commands to
    // the terminal.
    void reportEnd(const std::string& line) override;

private:
    SettingLookup setting_;
};

}  // namespace zr
