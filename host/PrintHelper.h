#pragma once
// The print helper as the commands reach it: the program of the package that
// renders print jobs into PDFs and sends them to a printer (zrconfig-print, so that
// this program links neither cairo nor CUPS), run with its arguments and waited
// for. What a run of a helper program comes to is HelperRun.
#include <string>
#include <vector>

namespace zr {

struct HelperRun {
    bool ran = false;
    // The exit status, or 128 + the signal that ended the helper.
    int status = 0;
    // What it wrote on standard output and standard error, line by line, in order
    // (a last line without its newline included).
    std::vector<std::string> lines{};
    std::string failure{};  // when it did not run: why, in one line
    // A signal that would have ended this program and came while the helper ran:
    // the helper was ended by it at once (0: none came).
    int signalReceived = 0;
    std::string signalName{};  // its name ("SIGTERM")
};

class PrintHelper {
public:
    virtual ~PrintHelper() = default;
    // Runs the helper with these arguments after its name ({"job", "FILE.prn"}).
    virtual HelperRun run(const std::vector<std::string>& arguments) = 0;
};

}  // namespace zr
