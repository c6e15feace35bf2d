#include "cli/CommandLine.h"

#include "cli/ExitStatus.h"
#include "cli/PrintCommand.h"
#include "cli/PrintersCommand.h"
#include "cli/RenderCommand.h"
#include "cli/SetCommand.h"
#include "cli/TestPrintCommand.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

int noPrinting(std::ostream& err) {
    err << "zrconfig: printing is not part of this program\n";
    return kExitNoPrinting;
}

int commandStatus(const Command& command, DriveSet& drives, const DriveDirectory& directoryOf, std::ostream& out,
                  std::ostream& err, std::string_view hostHelp, Printing* printing) {
    const DataDrive drive{command.drive, command.drive ? directoryOf(command.drive) : std::string()};
    switch (command.kind) {
    case CommandKind::Help:
        out << helpText() << hostHelp;
        return kExitCommandDone;
    case CommandKind::Version:
        out << versionText();
        return kExitCommandDone;
    case CommandKind::Print:
        return printConfig(drives, drive, command.entries, command.names ? CodeNotation::Names : CodeNotation::Numbers,
                           out, err);
    case CommandKind::Set:
        return setConfig(drives, drive, command.assignments, err);
    case CommandKind::Printers:
        listPrinters(out);
        return kExitCommandDone;
    case CommandKind::Render:
        return printing ? renderJob(command.job, command.output, *printing, err) : noPrinting(err);
    case CommandKind::TestPrint:
        return printing ? testPrint(drives, drive, *printing, err) : noPrinting(err);
    case CommandKind::UsageError:
    case CommandKind::Interactive:
        break;
    }
    err << "zrconfig: " << command.failure << '\n' << usageText();
    return kExitUsage;
}

}  // namespace

int runCommand(const Command& command, DriveSet& drives, const DriveDirectory& directoryOf, std::ostream& out,
               std::ostream& err, std::string_view hostHelp, Printing* printing) {
    const int status = commandStatus(command, drives, directoryOf, out, err, hostHelp, printing);
    out.flush();
    if (!out) {
        err << "zrconfig: cannot write to standard output\n";
        return kExitNotSaved;
    }
    return status;
}

}  // namespace zr
