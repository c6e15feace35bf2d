#include "cli/CommandLine.h"

#include "cli/ExitStatus.h"
#include "cli/Help.h"
#include "cli/PrintCommand.h"
#include "cli/PrintersCommand.h"
#include "cli/RenderCommand.h"
#include "cli/SetCommand.h"
#include "cli/TestPrintCommand.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// --render and --test-print where the program does not print.
int noPrinting(const Command& command, std::ostream& err, Host host) {
    const char* option = command.kind == CommandKind::Render ? "--render" : "--test-print";
    err << "zrconfig: " << option << ": printing is part of the Linux program, not of this one\n" << usageText(host);
    return kExitUsage;
}

int commandStatus(const Command& command, DriveSet& drives, const DriveDirectory& directoryOf, std::ostream& out,
                  std::ostream& err, Host host, Printing* printing, LanguageChoice language) {
    const DataDrive drive{command.drive, command.drive ? directoryOf(command.drive) : std::string()};
    switch (command.kind) {
    case CommandKind::Help:
        out << helpText(host);
        return kExitCommandDone;
    case CommandKind::Version:
        out << versionText(host);
        return kExitCommandDone;
    case CommandKind::Print:
        return printConfig(drives, drive, command.entries, command.names ? CodeNotation::Names : CodeNotation::Numbers,
                           language, out, err);
    case CommandKind::Set:
        return setConfig(drives, drive, command.assignments, language, err);
    case CommandKind::Printers:
        listPrinters(out);
        return kExitCommandDone;
    case CommandKind::Render:
        return printing ? renderJob(command.job, command.output, *printing, err) : noPrinting(command, err, host);
    case CommandKind::TestPrint:
        return printing ? testPrint(drives, drive, *printing, language, err) : noPrinting(command, err, host);
    case CommandKind::UsageError:
    case CommandKind::Interactive:
        break;
    }
    err << "zrconfig: " << command.failure << '\n' << usageText(host);
    return kExitUsage;
}

}  // namespace

int runCommand(const Command& command, DriveSet& drives, const DriveDirectory& directoryOf, std::ostream& out,
               std::ostream& err, Host host, Printing* printing, LanguageChoice language) {
    const int status = commandStatus(command, drives, directoryOf, out, err, host, printing, language);
    out.flush();
    if (!out) {
        err << "zrconfig: cannot write to standard output\n";
        return kExitNotSaved;
    }
    return status;
}

}  // namespace zr
