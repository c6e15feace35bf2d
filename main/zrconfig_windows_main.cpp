// zrconfig for a Windows console: the same utility as main/zrconfig_main.cpp,
// wired to the host's implementations in windows/. Only this file and
// windows/ know that the host is Windows.
#include <cstdio>
#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/Options.h"
#include "cli/StandardStreams.h"
#include "main/ExitStatus.h"
#include "main/RunSequence.h"
#include "windows/MessageLines.h"
#include "windows/WideText.h"
#include "windows/WindowsConsole.h"
#include "windows/WindowsDrives.h"
#include "windows/WindowsPrograms.h"
#include "runstate/WiredRun.h"

namespace {

// A command of the command line, on the host's drives, without the console.
int runCommandOnHost(const zr::Command& command) {
    zr::WindowsDrives drives;
    const auto directoryOf = [&drives](char letter) { return drives.directoryOf(letter); };
    zr::FileStream out(stdout);
    // Every message line reaches standard error with its control characters escaped.
    zr::ErrorLines err;
    try {
        return zr::runCommand(command, drives, directoryOf, out, err, zr::Host::Windows);
    } catch (const std::exception& e) {
        err << "zrconfig: " << e.what() << '\n';
        err.flush();
        return zr::kExitCommandFailed;
    }
}

// The run on the screen, in the console.
int runInConsole() {
    std::string error;
    auto console = zr::WindowsConsole::open(error);
    if (!console) {
        zr::writeErrorLine("zrconfig: " + error);
        return zr::kExitNoTerminal;
    }
    try {
        zr::WindowsDrives drives;
        zr::WindowsPrograms programs;
        zr::WiredRun wired({console->display(), console->keyboard(), console->clock(), drives, programs});
        const int status = zr::runUtility(wired.run);
        console->handBack();
        return status;
    } catch (const std::exception& e) {
        console->handBack();
        zr::writeErrorLine(std::string("zrconfig: ") + e.what());
        return zr::kExitUnhandledFailure;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(zr::narrowed(argv[i]));
    // The command line is settled before the console is touched.
    const zr::Command command = zr::parseOptions(arguments);
    if (command.kind != zr::CommandKind::Interactive) return runCommandOnHost(command);
    return runInConsole();
}
