#pragma once
// Running a DOS program in the DOS emulator as a child that this process stays
// with to its end. The emulator is the command in ZR_DOS_EMULATOR (split on
// blanks, no shell), else dosbox found on PATH. Before anything starts, the
// emulator must exist and be executable and the resident printer program
// ZRPRINT.COM must be installed.
//
// ZR_DOS_SCREEN (dossession/ScreenChoice.h) says where the program's screen goes.
// In the terminal (the default), DOSBox runs without a window (SDL_VIDEODRIVER and
// SDL_AUDIODRIVER dummy in its environment), the resident screen mirror
// ZRSCREEN.COM (installed beside ZRPRINT.COM) sends the screen on a pseudo-terminal
// of this process (posix/ScreenPty.h), and the screen runner (DosScreenRunner.h)
// shows it and sends the keys until DOSBox ends. In DOSBox's window, a display
// must be there (DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER chosen by the user:
// without one the emulator would draw the DOS screen as unreadable character art
// in the terminal). Any other value is refused.
//
// A private directory of the run (posix/PrivateDirectory.h) holds the
// start-up configuration, the links for awkward paths and the print spool, with a
// copy of ZRPRINT.COM in it; the emulator keeps its lock for as long as it runs,
// also should this process be killed. The emulator's standard output and error go
// to its log (posix/EmulatorLog.h). While it runs, the keys typed at the
// terminal are kept quiet (posix/QuietTerminal.h) and the signals that
// would end this process end the emulator instead (posix/HeldSignals.h,
// SupervisedChild.h), and the room of the spool's file system is watched
// (posix/SpoolWatch.h). Once it has ended, each print job of the spool becomes a
// job file (host/PrintJobs.h) and is given to the print helper (`zrconfig-print
// job FILE.prn`: its PDF beside it, and sent where ZR_PRINTER says); jobs that
// cannot be stored are moved out of the private directory, which then goes. The
// jobs that runs cut short left in their spools are collected first
// (posix/EarlierSpools.h), and printed after this run's.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Programs.h"
#include "host/Settings.h"
#include "posix/DosScreenRunner.h"
#include "posix/SpoolCollection.h"

namespace zr {

// The name of a private directory of a DOS run: "zrconfig-dos-XXXXXX", in the
// place posix/PrivatePlace.h chooses. The next one made there removes
// those whose lock nobody holds (a run that was killed).
inline constexpr const char* kPrivateDirectoryPrefix = "zrconfig-dos-";
// Where print jobs that could not be stored are left, beside it:
// "zrconfig-jobs-XXXXXX", which no run removes.
inline constexpr const char* kJobsLeftPrefix = "zrconfig-jobs-";

class DosSession {
public:
    // The settings (ZR_DOS_EMULATOR, ZR_DRIVE_x, DISPLAY, PATH, TMPDIR, ...) from
    // the lookup; ZRPRINT.COM and the print helper are looked for in
    // `packageDirectory`, where this program's file is, or in ../lib/zrconfig.
    // `screen` shows the program's screen in the terminal (nullptr: none can, and
    // only DOSBox's window is offered).
    DosSession(SettingLookup setting, std::string packageDirectory, DosScreenRunner* screen = nullptr);
    ~DosSession();
    DosSession(const DosSession&) = delete;
    DosSession& operator=(const DosSession&) = delete;

    // Starts the DOS program at `path` (in the current directory) in the
    // emulator: Running, or Refused (why, and what to do), or RunnerFailed when the
    // emulator itself did not start; nothing of the run is left then.
    ProgramStart start(const std::string& path);
    // After a start that is Running: waits for the emulator to end, then collects
    // the print jobs and removes the private directory; the terminal's keys and the
    // signals are as before then.
    SupervisedEnd finish();

private:
    struct Parts;
    // The machine's facts, the private directory filled and the emulator's words
    // for it; why not, when that cannot be done.
    std::string prepare(const std::string& path, const std::vector<std::string>& words,
                        const std::string& residentProgram, const std::string& screenProgram,
                        std::vector<std::string>& argv);
    // DOSBox started with the words, the program's start told.
    ProgramStart launch(const std::string& program, const std::vector<std::string>& argv, bool inTerminal);
    // Each job file to the print helper; what it says of the job, and the signal
    // that stopped it (0: none).
    std::vector<std::string> printJob(const std::string& job, int& signal) const;
    // The jobs, made PrintedJobs: given to the print helper one by one, until a
    // signal stops that (`signal`: the first that did).
    std::vector<PrintedJob> printJobs(const std::vector<CollectedJob>& jobs, int& signal) const;
    // Moves the jobs not stored out of the private directory.
    void keepJobsLeft(SupervisedEnd& end);

    SettingLookup setting_;
    std::string packageDirectory_;
    DosScreenRunner* screen_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace zr
