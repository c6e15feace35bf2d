// zrconfig: the configuration utility. Asks for the data drive, shows and edits the
// configuration, writes ZR.CNF and starts ZR.EXE in its place; with options, prints
// or changes ZR.CNF without a terminal, and renders and prints print jobs through
// the print helper.
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/Options.h"
#include "cli/StandardStreams.h"
#include "main/ExitStatus.h"
#include "main/RunSequence.h"
#include "printer/Language.h"
#include "text/MessageText.h"
#include "posix/HelperProgram.h"
#include "posix/PosixDrives.h"
#include "posix/PosixPrintJobStore.h"
#include "posix/PosixPrograms.h"
#include "terminal/DosTerminal.h"
#include "terminal/TerminalHost.h"
#include "runstate/WiredRun.h"

namespace {

// Where neither ZR_PRINT_DIR nor HOME says where the print directory is.
class NoPrintDirectory : public zr::PrintJobStore {
public:
    zr::StoredJob store(const zr::JobToStore&) override {
        return {.failure = "no print directory: neither ZR_PRINT_DIR nor HOME is set"};
    }
};

// A command of the command line, on the host's drives, without a terminal.
int runCommandOnHost(const zr::Command& command) {
    // A write beyond a file-size limit (ulimit -f) then fails as a full disk and is
    // reported, instead of ending the process with the file half made.
    std::signal(SIGXFSZ, SIG_IGN);
    zr::PosixDrives drives;
    const auto directoryOf = [&drives](char letter) { return drives.directoryOf(letter); };
    zr::FileStream out(stdout);
    zr::FileStream errorFile(stderr);
    // Every message line reaches standard error with its control bytes escaped.
    zr::EscapedLines errorLines(errorFile);
    std::ostream err(&errorLines);
    zr::PackagePrintHelper helper;
    NoPrintDirectory nowhere;
    const std::optional<std::string> printDirectory = zr::printDirectoryOfEnvironment();
    std::optional<zr::PosixPrintJobStore> jobs;
    if (printDirectory) jobs.emplace(*printDirectory);
    const char* printer = std::getenv("ZR_PRINTER");
    zr::Printing printing{helper, jobs ? static_cast<zr::PrintJobStore&>(*jobs) : nowhere, printer ? printer : ""};
    // The printer codes are checked in the language the print helper reads jobs in;
    // a value that names none is the helper's to report.
    const char* language = std::getenv("ZR_PRINTER_LANGUAGE");
    const zr::LanguageChoice codeLanguage =
        zr::languageChoiceNamed(language ? language : "").value_or(zr::LanguageChoice::ByContent);
    try {
        return zr::runCommand(command, drives, directoryOf, out, err, zr::Host::Posix, &printing, codeLanguage);
    } catch (const std::exception& e) {
        err << "zrconfig: " << e.what() << '\n';
        err.flush();
        return zr::kExitCommandFailed;
    }
}

// The run on the screen, in the terminal.
int runInTerminal() {
    std::string error;
    auto host = zr::TerminalHost::open(error);
    if (!host) {
        zr::writeMessageLine(stderr, "zrconfig: " + error);
        return zr::kExitNoTerminal;
    }
    try {
        zr::PosixDrives drives;
        zr::PosixPrograms programs;
        zr::DosTerminal dosTerminal;
        programs.showDosScreensWith(&dosTerminal);
        zr::WiredRun wired({host->display(), host->keyboard(), host->clock(), drives, programs});
        const int status = zr::runUtility(wired.run);
        host->handBack();
        return status;
    } catch (const std::exception& e) {
        host->handBack();
        zr::writeMessageLine(stderr, std::string("zrconfig: ") + e.what());
        return zr::kExitUnhandledFailure;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is settled before the terminal is touched.
    const zr::Command command = zr::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (command.kind != zr::CommandKind::Interactive) return runCommandOnHost(command);
    return runInTerminal();
}
