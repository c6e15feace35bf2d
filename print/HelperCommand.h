#pragma once
// The command line of zrconfig-print, the program that renders and sends print
// jobs for zrconfig:
//
//   zrconfig-print render JOB.prn [OUT.pdf]   the job into a PDF (default: beside it)
//   zrconfig-print send [--raw] DESTINATION FILE
//                                             FILE to the CUPS destination, as a PDF
//                                             or, with --raw, as the printer's bytes
//   zrconfig-print job JOB.prn                the PDF beside the job, and, when
//                                             ZR_PRINTER is set, the job sent there
//                                             (the PDF, or the job's bytes when
//                                             ZR_PRINT_RAW=1)
//
// Every line for the user goes to standard error, one per warning and outcome.
// The status is that of print/HelperStatus.h; for job, the render's when it
// failed, else the sending's.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "print/PrintSettings.h"

namespace zr {

struct HelperHost {
    SettingValue setting;
    std::function<std::string()> systemPaper;
};

int runHelperCommand(const std::vector<std::string>& arguments, const HelperHost& host, std::ostream& out,
                     std::ostream& err);

}  // namespace zr
