#pragma once
// A job file rendered into a PDF file. The job is read whole (a regular file of 1
// byte to 64 MiB); the PDF (mode 0600: it shows what the job holds) is written
// beside its final name and renamed onto it when complete, so a PDF is never left
// half made; a name that is no regular file (a device, a FIFO) is not written
// over. Both are reached by the link rule of posix/PathRule.h. Lines: the warnings of the
// settings and the render ("JOB: warning: ..."), then "PDF: N pages (ESC/P, A4)",
// or why no PDF was made.
#include <optional>
#include <string>

#include "print/Outcome.h"
#include "print/PrintSettings.h"

namespace zr {

inline constexpr std::size_t kMostJobBytes = 64u << 20;

// The PDF's name beside a job file: its .prn ending (in any case) replaced by .pdf,
// else .pdf added.
std::string pdfBeside(const std::string& job);

// `jobShown`: how the lines name the job where that is not its path (a path the
// user gave, cut where it is long: text/MessageText.h).
Outcome renderFile(const std::string& job, const std::string& pdf, const PrintSettings& settings,
                   const std::optional<std::string>& jobShown = std::nullopt);

}  // namespace zr
