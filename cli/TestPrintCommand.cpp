#include "cli/TestPrintCommand.h"

#include "cli/CodeWarnings.h"
#include "cli/ExitStatus.h"
#include "config/PrinterTestPage.h"
#include "config/StoredConfig.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// The entries checked: all of them, of which the page lists those of printer codes.
std::vector<int> everyEntry() {
    std::vector<int> entries;
    for (int n = 1; n <= kEntryCount; ++n) entries.push_back(n);
    return entries;
}

}  // namespace

int testPrint(DriveSet& drives, const DataDrive& drive, Printing& printing, LanguageChoice language,
              std::ostream& err) {
    FileTable files(drives);
    const StoredConfig stored = readStoredConfig(files, configFileOn(drive));
    if (stored.failure)
        err << "zrconfig: cannot read " << describeConfigFile(drive) << ": " << failureText(*stored.failure)
            << "; the test page shows the defaults\n";
    const std::vector<EntryWarning> warnings =
        warnOfCodes(stored.record, stored.written, everyEntry(), language, err);
    const Bytes page =
        printerTestPage(stored.record, {.drive = drive.letter, .defaults = stored.failure.has_value()}, warnings);
    const StoredJob job = printing.jobs.store({.bytes = page});
    if (!job.stored) {
        err << "zrconfig: the test page was not stored: " << job.failure << '\n';
        return kExitNotSaved;
    }
    err << "zrconfig: the test page of " << configFileOn(drive) << " is the print job " << job.path << '\n';
    const int status = passOnHelperRun(printing.helper.run({"job", job.path}), job.path, err);
    if (status > kExitSignalled) return status;  // the last line said what stays
    if (status == kExitCommandDone && printing.printer.empty())
        err << "zrconfig: not sent to a printer, since ZR_PRINTER is not set: ZR_PRINTER=QUEUE sends each job "
               "to that CUPS queue, lp -d QUEUE " << pdfBesideJob(job.path) << " prints this one\n";
    if (status == kExitNotPrinted)
        err << "zrconfig: the print job and its PDF stay; lp -d QUEUE " << pdfBesideJob(job.path) << " prints it\n";
    if (status != kExitCommandDone && status != kExitNotPrinted)
        err << "zrconfig: the print job stays; zrconfig --render " << job.path << " makes its PDF\n";
    if (status != kExitCommandDone) return status;
    return stored.failure ? kExitPrintedDefaults : kExitCommandDone;
}

}  // namespace zr
