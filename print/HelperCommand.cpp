#include "print/HelperCommand.h"

#include "print/HelperStatus.h"
#include "print/RenderFile.h"
#include "print/SendFile.h"
#include "text/MessageText.h"

namespace zr {

namespace {

constexpr const char* kUsage =
    "usage: zrconfig-print render JOB.prn [OUT.pdf]\n"
    "       zrconfig-print send [--raw] DESTINATION FILE\n"
    "       zrconfig-print job JOB.prn\n";

int finish(const Outcome& outcome, std::ostream& err) {
    for (const std::string& line : outcome.lines) err << line << '\n';
    err.flush();
    return outcome.status;
}

int usage(std::ostream& err, const std::string& problem) {
    err << "zrconfig-print: " << problem << '\n' << kUsage;
    return kHelperUsage;
}

// The render's lines are out before the job is sent: a send that takes too long
// ends the program (print/cups/CupsDelivery.h).
int printJob(const std::string& job, const PrintSettings& settings, std::ostream& err) {
    const std::string pdf = pdfBeside(job);
    const Outcome rendered = renderFile(job, pdf, settings);
    const int status = finish(rendered, err);
    if (!settings.printer) return status;
    if (!settings.raw && status != 0) return status;
    const Outcome sent = settings.raw ? sendFile(*settings.printer, job, DocumentFormat::Raw)
                                      : sendFile(*settings.printer, pdf, DocumentFormat::Pdf);
    const int sentStatus = finish(sent, err);
    return status != 0 ? status : sentStatus;
}

}  // namespace

int runHelperCommand(const std::vector<std::string>& arguments, const HelperHost& host, std::ostream& out,
                     std::ostream& err) {
    if (arguments.empty()) return usage(err, "no action given");
    const std::string& action = arguments[0];
    const std::vector<std::string> operands(arguments.begin() + 1, arguments.end());
    if (action == "--help" && operands.empty()) {
        out << kUsage;
        return 0;
    }
    if (action == "render") {
        if (operands.empty() || operands.size() > 2) return usage(err, "render takes a job file and a PDF file");
        const PrintSettings settings = printSettingsFrom(host.setting, host.systemPaper());
        // The job is the user's to name; the PDF is a file this program makes.
        return finish(renderFile(operands[0], operands.size() == 2 ? operands[1] : pdfBeside(operands[0]), settings,
                                 shownText(operands[0])),
                      err);
    }
    if (action == "send") {
        const bool raw = !operands.empty() && operands[0] == "--raw";
        if (operands.size() != (raw ? 3u : 2u)) return usage(err, "send takes a destination and a file");
        return finish(sendFile(operands[raw ? 1 : 0], operands[raw ? 2 : 1], raw ? DocumentFormat::Raw : DocumentFormat::Pdf),
                      err);
    }
    if (action == "job") {
        if (operands.size() != 1) return usage(err, "job takes one job file");
        return printJob(operands[0], printSettingsFrom(host.setting, host.systemPaper()), err);
    }
    return usage(err, "unknown action " + shownText(action));
}

}  // namespace zr
