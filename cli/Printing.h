#pragma once
// What the commands that print (--render, --test-print) need of the host: the print
// helper, which renders a job into its PDF and sends it on, the store of new print
// jobs, and the printer the jobs go to. A host without printing gives none.
#include <ostream>
#include <string>

#include "host/PrintHelper.h"
#include "host/PrintJobs.h"

namespace zr {

struct Printing {
    PrintHelper& helper;
    PrintJobStore& jobs;
    std::string printer;  // ZR_PRINTER as set; empty: jobs are not sent anywhere
};

// A run of the helper for a job passed on: its lines, each as a line of this
// program, or why it did not run; and the command's exit status for it. The
// helper's statuses (0 the PDF made and sent when asked, 65 no print job, 69 the
// printer did not take it, 72 the print font is missing, 74 the PDF not written)
// become the same statuses of the command; a helper that cannot be found or
// started is printing not installed (kExitNoPrinting), one that ends by a signal
// or with another status kExitHelperFailed. A signal that would have ended this
// program and came while the helper ran ended the helper at once: the last line
// says so and that the job stays, and the status is 128 + its number.
int passOnHelperRun(const HelperRun& run, const std::string& job, std::ostream& err);

// The PDF the helper makes beside a job file of the print directory.
std::string pdfBesideJob(const std::string& job);

}  // namespace zr
