// zrconfig-print: renders print jobs into PDFs and sends them to CUPS, for
// zrconfig, which starts it (print/HelperCommand.h has the command line).
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "print/paper/SystemPaper.h"
#include "print/HelperCommand.h"
#include "print/HelperStatus.h"

int main(int argc, char** argv) {
    // A write past a file-size limit fails as a full disk and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    const zr::HelperHost host{
        .setting = [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            if (!value) return std::nullopt;
            return std::string(value);
        },
        .systemPaper = zr::systemPaperName,
    };
    try {
        return zr::runHelperCommand(std::vector<std::string>(argv + 1, argv + argc), host, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "zrconfig-print: " << e.what() << '\n';
        return zr::kHelperPdfNotWritten;
    }
}
