// Printer codes of any bytes checked against each printer language, as a file
// written by any program may hold them: the codes are taken apart into spans that
// follow each other without a gap, each at least a byte, named by bytes of its own,
// and only the last cut short; a complete ESC/P sequence is as long as the printer
// takes it; the warning is one line, and there is one exactly when the codes end
// inside a sequence or hold a 0.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/CodeCheck.h"
#include "printer/CodeSpans.h"
#include "printer/EscpCommands.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Gives whether the last span is cut short.
bool checkSpans(const std::string& codes, zr::PrinterLanguage language) {
    const std::vector<zr::CodeSpan> spans = zr::codeSpans(codes, language);
    std::size_t at = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const zr::CodeSpan& span = spans[i];
        check(span.start == at && span.length >= 1 && span.start + span.length <= codes.size());
        check(span.nameLength >= 1 && span.nameLength <= span.length);
        check(!span.shortfall || i + 1 == spans.size());
        if (language == zr::PrinterLanguage::EscP && span.length > 2 && !span.shortfall) {
            const zr::escp::Command* command = zr::escp::commandFor(static_cast<std::uint8_t>(codes[at + 1]));
            check(command && zr::escp::sequenceLength(codes, at, *command) == span.length);
        }
        at += span.length;
    }
    check(at == codes.size());
    return !spans.empty() && spans.back().shortfall.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string written(reinterpret_cast<const char*>(data), size);
    std::string codes;
    for (char c : written)
        if (c != 0) codes.push_back(c);
    for (const zr::PrinterLanguage language : {zr::PrinterLanguage::EscP, zr::PrinterLanguage::Pcl}) {
        checkSpans(written, language);
        const bool cut = checkSpans(codes, language);
        const std::string warning = zr::codeWarning(written, language);
        check(warning.find('\n') == std::string::npos);
        check(warning.empty() == (!cut && codes.size() == written.size()));
    }
    return 0;
}
