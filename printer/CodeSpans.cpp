#include "printer/CodeSpans.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "printer/EscpCommands.h"
#include "printer/PclGrammar.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr std::uint8_t kEsc = 0x1b;

std::uint8_t byteOf(std::string_view codes, std::size_t i) { return static_cast<std::uint8_t>(codes[i]); }

// The sequence at `at` when the codes end in it: all of it, named by all of it.
CodeSpan cutShort(std::string_view codes, std::size_t at, std::size_t nameLength, Shortfall shortfall) {
    return {at, codes.size() - at, nameLength, std::move(shortfall)};
}

CodeSpan escpSequence(std::string_view codes, std::size_t at) {
    const escp::Command* command = escp::commandFor(byteOf(codes, at + 1));
    if (!command) return {at, 2, 2, std::nullopt};
    const std::size_t length = escp::sequenceLength(codes, at, *command);
    if (length == 0) return cutShort(codes, at, 2, escp::shortfall(codes, at, *command));
    return {at, length, 2, std::nullopt};
}

// What a parameterised sequence lacks where the codes end after its last value
// began at `valueStart`: the final letter, and the value when none is there. A
// lower-case letter before (`open`) asked for another value.
Shortfall missingLetter(std::string_view codes, std::size_t valueStart, char open) {
    if (valueStart < codes.size()) return {"its final letter", 1, {}};
    if (open) {
        const std::string letter(1, open);
        return {"its final letter", std::nullopt,
                "the lower-case " + letter + " lets another value follow; " + pcl::upperLetter(open) + " ends it"};
    }
    return {"its value and final letter", std::nullopt, {}};
}

// ESC, the parameterised character, an optional group letter, then values each
// closed by its letter and followed by the data it counts.
CodeSpan pclParameterised(std::string_view codes, std::size_t at) {
    const char kind = codes[at + 1];
    std::size_t i = at + 2;
    char group = 0;
    if (i < codes.size() && pcl::isGroupLetter(byteOf(codes, i))) group = codes[i++];
    char open = 0;  // the lower-case letter that closed the last value
    for (;;) {
        const pcl::Value value = pcl::readValue(codes, i);
        if (value.end >= codes.size()) return cutShort(codes, at, codes.size() - at, missingLetter(codes, i, open));
        const std::uint8_t letter = byteOf(codes, value.end);
        const bool last = pcl::isFinalLetter(letter);
        // Without a parameter letter the sequence ends before this byte.
        if (!last && !pcl::isContinuingLetter(letter)) return {at, value.end - at, value.end - at, std::nullopt};
        i = value.end + 1;
        if (pcl::dataAfter(kind, group, pcl::upperLetter(letter)) != pcl::Data::None) {
            const std::size_t data = static_cast<std::size_t>(std::max(0.0, value.number));
            if (codes.size() - i < data) {
                const bool begun = i < codes.size();
                return cutShort(codes, at, i - at,
                                {begun ? "the rest of its data" : "its data", data - (codes.size() - i), {}});
            }
            if (last) return {at, i - at + data, i - at, std::nullopt};
            i += data;
        } else if (last) {
            return {at, i - at, i - at, std::nullopt};
        }
        open = static_cast<char>(letter);
    }
}

CodeSpan pclSequence(std::string_view codes, std::size_t at) {
    if (pcl::isParameterised(byteOf(codes, at + 1))) return pclParameterised(codes, at);
    return {at, 2, 2, std::nullopt};
}

}  // namespace

std::vector<CodeSpan> codeSpans(std::string_view codes, PrinterLanguage language) {
    std::vector<CodeSpan> spans;
    std::size_t at = 0;
    while (at < codes.size()) {
        CodeSpan span{at, 1, 1, std::nullopt};
        if (byteOf(codes, at) == kEsc) {
            if (at + 1 == codes.size())
                span.shortfall = Shortfall{"its command", 1, {}};
            else
                span = language == PrinterLanguage::Pcl ? pclSequence(codes, at) : escpSequence(codes, at);
        }
        spans.push_back(span);
        at += span.length;
    }
    return spans;
}

}  // namespace zr
