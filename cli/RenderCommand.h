#pragma once
// zrconfig --render FILE.prn [-o FILE.pdf]: any print job (one of the print
// directory, one taken from a DOS disk or another machine) made into its PDF again
// by the print helper, beside it or where -o says. The job file is never changed.
#include <ostream>
#include <string>

#include "cli/Printing.h"

namespace zr {

// The helper's lines on err; the status of passOnHelperRun: kExitCommandDone
// whenever the PDF was made, warnings included.
int renderJob(const std::string& job, const std::string& output, Printing& printing, std::ostream& err);

}  // namespace zr
