#pragma once
// Program files in the current directory: a DOS program runs in the DOS emulator
// as a child this program stays with (see DosSession.h), any other replaces this
// process with execv.
#include <memory>
#include <string>

#include "host/Programs.h"
#include "posix/DosSession.h"

namespace zr {

class PosixPrograms : public Programs {
public:
    // Reads the settings (ZR_DOS_EMULATOR, ZR_DRIVE_x, DISPLAY, PATH, ...) from the
    // environment when a program is started; the package's files (ZRPRINT.COM, the
    // print helper) are looked for beside the running program.
    PosixPrograms();
    // The settings from the lookup, the package's files beside `packageDirectory`
    // (empty: beside the running program).
    PosixPrograms(SettingLookup setting, std::string packageDirectory);
    ~PosixPrograms() override;
    // What shows a DOS program's screen in the terminal (terminal/DosTerminal.h);
    // without one, DOS programs run only in DOSBox's window.
    void showDosScreensWith(DosScreenRunner* screen) { screen_ = screen; }

    ProgramLookup find(const std::string& name) override;
    // A DOS program goes to the emulator (Running); any other file is started with
    // execv, with no shell and no search path, and this returns only when that
    // failed, with the reason.
    ProgramStart start(const std::string& path) override;
    SupervisedEnd waitForEnd() override;
    // The line on standard error, its control bytes shown as \xHH
    // (text/MessageText.h), so that a directory name cannot send commands to
    // the terminal.
    void reportEnd(const std::string& line) override;

private:
    SettingLookup setting_;
    std::string packageDirectory_;
    DosScreenRunner* screen_ = nullptr;
    std::unique_ptr<DosSession> session_;
};

}  // namespace zr
