#include "cli/Printing.h"

#include "cli/ExitStatus.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// The print helper's exit statuses, and what each is for the command.
struct HelperOutcome {
    int helperStatus;
    int status;
};

constexpr HelperOutcome kHelperOutcomes[] = {
    {0, kExitCommandDone},    // the PDF made, warnings included, and sent when asked
    {65, kExitNotAPrintJob},  // the input cannot be read as a print job
    {69, kExitNotPrinted},    // CUPS did not take the job
    {72, kExitNoPrinting},    // the print font is not installed
    {74, kExitNotSaved},      // the PDF cannot be written
};

// A status above this is 128 + the signal that ended the helper.
constexpr int kSignalled = kExitSignalled;

}  // namespace

int passOnHelperRun(const HelperRun& run, const std::string& job, std::ostream& err) {
    if (!run.ran) {
        err << "zrconfig: " << job << ": no PDF made: " << run.failure << '\n';
        return kExitNoPrinting;
    }
    for (const std::string& line : run.lines) err << "zrconfig: " << line << '\n';
    if (run.signalReceived != 0) {
        err << "zrconfig: ended by signal " << run.signalReceived
            << (run.signalName.empty() ? std::string() : " (" + run.signalName + ")")
            << ", which stopped the print helper at once; " << job << " and what was made of it stay\n";
        return kSignalled + run.signalReceived;
    }
    for (const HelperOutcome& outcome : kHelperOutcomes)
        if (outcome.helperStatus == run.status) return outcome.status;
    if (run.status > kSignalled)
        err << "zrconfig: " << job << ": the print helper ended by signal " << run.status - kSignalled << '\n';
    else
        err << "zrconfig: " << job << ": the print helper ended with status " << run.status << '\n';
    return kExitHelperFailed;
}

std::string pdfBesideJob(const std::string& job) {
    const std::string extension = kPrintJobExtension;
    if (job.size() > extension.size() && job.ends_with(extension))
        return job.substr(0, job.size() - extension.size()) + ".pdf";
    return job + ".pdf";
}

}  // namespace zr
