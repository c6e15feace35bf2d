#pragma once
// Printer codes taken apart as the printer takes them: each byte on its own, but
// ESC and everything its sequence takes as one (ESC/P by its table,
// printer/EscpCommands.h; PCL by its grammar, printer/PclGrammar.h). A sequence
// inside which the codes end says what it still lacks: the printer takes as much of
// what is sent next (the text of a report) to complete it.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "printer/Language.h"
#include "printer/Shortfall.h"

namespace zr {

struct CodeSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    // The bytes from the start that name it: one for a lone byte; ESC and its
    // command byte in ESC/P; in PCL, ESC up to its last parameter letter (its data
    // not), or all of it where it is cut short there.
    std::size_t nameLength = 0;
    std::optional<Shortfall> shortfall;  // the codes end inside it

    bool operator==(const CodeSpan&) const = default;
};

std::vector<CodeSpan> codeSpans(std::string_view codes, PrinterLanguage language);

}  // namespace zr
