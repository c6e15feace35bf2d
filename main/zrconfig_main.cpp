// zrconfig: the configuration utility. Asks for the data drive, shows and edits the
// configuration, writes ZR.CNF and starts ZR.EXE in its place; with options, prints
// or changes ZR.CNF without a terminal.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "console/FunctionKeyLine.h"
#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "main/CommandLine.h"
#include "main/ExitStatus.h"
#include "main/Options.h"
#include "main/RunSequence.h"
#include "platform/posix/PosixDrives.h"
#include "platform/posix/PosixPrograms.h"
#include "platform/terminal/TerminalHost.h"
#include "run/Run.h"
#include "runtime/FileTable.h"

int main(int argc, char** argv) {
    // The command line is settled before the terminal is touched.
    const zr::Command command = zr::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (command.kind != zr::CommandKind::Interactive) {
        // A write beyond a file-size limit (ulimit -f) then fails as a full disk and is
        // reported, instead of ending the process with the file half made.
        std::signal(SIGXFSZ, SIG_IGN);
        zr::PosixDrives drives;
        const auto directoryOf = [&drives](char letter) { return drives.directoryOf(letter); };
        try {
            return zr::runCommand(command, drives, directoryOf, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "zrconfig: " << e.what() << '\n';
            return zr::kExitUnhandledFailure;
        }
    }

    std::string error;
    auto host = zr::TerminalHost::open(error);
    if (!host) {
        std::fprintf(stderr, "zrconfig: %s\n", error.c_str());
        return zr::kExitNoTerminal;
    }
    try {
        zr::PosixDrives drives;
        zr::PosixPrograms programs;
        zr::FunctionKeyLine keyLine;
        zr::TextScreen screen(host->display(), host->clock(), keyLine);
        zr::Keyboard keyboard(host->keyboard(), host->clock(), keyLine, screen);
        zr::FileTable files(drives);
        zr::Run run{screen, keyboard, files, host->clock(), programs, host->display(), {}};
        const int status = zr::runUtility(run);
        host->handBack();
        return status;
    } catch (const std::exception& e) {
        host->handBack();
        std::fprintf(stderr, "zrconfig: %s\n", e.what());
        return zr::kExitUnhandledFailure;
    }
}
