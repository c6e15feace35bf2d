#include "config/CodeCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "config/ControlNames.h"
#include "config/Entries.h"
#include "printer/CodeSpans.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr int kInit = kInitEntry;
constexpr int kTopOfForm = kTopOfFormEntry;
constexpr int kCompressed = kCompressedEntry;
constexpr int kNormal = kNormalEntry;

constexpr int kPrintable = '!';
constexpr int kLastPrintable = '~';
constexpr int kLinesPerInch = 6;  // the spacing ESC C counts its lines in, as at the start
constexpr int kMostLines = 127;   // the longest form ESC C n gives

// What to use instead of an ESC/P sequence whose 0 ZR.CNF cannot keep.
enum class Remedy {
    TurnOffEach,  // ESC ! 0: the codes that turn off what it would
    Character,    // a switch: the character "0" is the same
    Lines,        // ESC C 0 n: the length in lines
    Unending,     // a list that only a 0 ends
    Other,
};

struct ZeroRemedy {
    std::uint8_t command;
    Remedy remedy;
};

constexpr auto kRemedies = std::to_array<ZeroRemedy>({
    {'!', Remedy::TurnOffEach},
    {'-', Remedy::Character},
    {'W', Remedy::Character},
    {'x', Remedy::Character},
    {'p', Remedy::Character},
    {'S', Remedy::Character},
    {'U', Remedy::Character},
    {'s', Remedy::Character},
    {'C', Remedy::Lines},
    {'D', Remedy::Unending},
    {'B', Remedy::Unending},
    {'b', Remedy::Unending},
});

bool isPrintable(int code) { return code >= kPrintable && code <= kLastPrintable; }

// A code by its name: printable characters as they are, a control code by its
// name, any other byte by its number.
std::string nameOfByte(int code) {
    if (isPrintable(code)) return std::string(1, static_cast<char>(code));
    const char* name = controlName(code);
    return name ? name : std::to_string(code);
}

// The bytes that name a sequence, as printer manuals write them: ESC !, ESC SI,
// ESC &k2 (the printable characters after ESC together).
std::string sequenceName(std::string_view bytes) {
    std::string name;
    bool inWord = false;
    for (const char c : bytes) {
        const int code = static_cast<std::uint8_t>(c);
        const bool printable = isPrintable(code);
        if (!name.empty() && !(printable && inWord)) name += ' ';
        name += nameOfByte(code);
        inWord = printable;
    }
    return name;
}

// A sequence as written: its name, then its other bytes as numbers (ESC C 0 11).
std::string writtenSequence(std::string_view bytes, const CodeSpan& span) {
    std::string text = sequenceName(bytes.substr(span.start, span.nameLength));
    for (std::size_t i = span.start + span.nameLength; i < span.start + span.length; ++i)
        text += " " + std::to_string(static_cast<std::uint8_t>(bytes[i]));
    return text;
}

std::string bytesText(std::size_t bytes) { return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes"); }

// "ESC ! is missing its parameter (1 byte)".
std::string missingText(std::string_view codes, const CodeSpan& span) {
    const Shortfall& shortfall = *span.shortfall;
    std::string text = sequenceName(codes.substr(span.start, span.nameLength)) + " is missing " + shortfall.part;
    std::string more = shortfall.bytes ? bytesText(*shortfall.bytes) : "";
    if (!shortfall.note.empty()) more += (more.empty() ? "" : "; ") + shortfall.note;
    return more.empty() ? text : text + " (" + more + ")";
}

Remedy remedyFor(std::uint8_t command) {
    const auto it = std::find_if(kRemedies.begin(), kRemedies.end(),
                                 [command](const ZeroRemedy& r) { return r.command == command; });
    return it == kRemedies.end() ? Remedy::Other : it->remedy;
}

// What to use in place of the ESC/P sequence `sequence` (from its ESC) with a 0.
std::string remedyText(std::string_view sequence, PrinterLanguage language) {
    const std::uint8_t command = static_cast<std::uint8_t>(sequence[1]);
    const Remedy remedy = language == PrinterLanguage::EscP ? remedyFor(command) : Remedy::Other;
    switch (remedy) {
        case Remedy::TurnOffEach:
            return "instead use the codes that turn off what is on, such as DC2 ESC P ESC F ESC 5 (condensed, "
                   "elite, bold, italic)";
        case Remedy::Character:
            if (sequence.size() == 3)
                return "instead use ESC " + nameOfByte(command) + " \"0\" (the character 0 means 0 there too)";
            break;
        case Remedy::Lines: {
            const int inches = sequence.size() == 4 ? static_cast<std::uint8_t>(sequence[3]) : 0;
            if (sequence.size() == 4 && sequence[2] == 0 && inches >= 1 && inches * kLinesPerInch <= kMostLines)
                return "instead use ESC C " + std::to_string(inches * kLinesPerInch) + " (" + std::to_string(inches) +
                       (inches == 1 ? " inch" : " inches") + " in lines of 1/6 inch)";
            break;
        }
        case Remedy::Unending: return "nothing else ends its list, so leave the code out";
        case Remedy::Other: break;
    }
    return "instead use another value, or leave the code out";
}

// Why each 0 of the codes as written does not reach the printer, and what to do.
std::vector<std::string> zeroTexts(std::string_view written, PrinterLanguage language) {
    std::vector<std::string> texts;
    bool loneZero = false;
    for (const CodeSpan& span : codeSpans(written, language)) {
        const std::string_view bytes = written.substr(span.start, span.length);
        if (bytes.find('\0') == std::string_view::npos) continue;
        if (span.length == 1) {
            loneZero = true;
            continue;
        }
        texts.push_back("the 0 of " + writtenSequence(written, span) + " is skipped when ZR.CNF is read; " +
                        remedyText(bytes, language));
    }
    if (loneZero) texts.push_back("the code 0 (NUL) is skipped when ZR.CNF is read, so it never reaches the printer: leave it out");
    return texts;
}

}  // namespace

PrinterLanguage codesLanguage(const ConfigRecord& record, LanguageChoice choice) {
    Bytes codes;
    for (const int entry : {kInit, kCompressed, kNormal, kTopOfForm}) codes += record.entry(entry);
    return languageOf(codes, choice);
}

std::string codeWarning(const Bytes& written, PrinterLanguage language) {
    Bytes codes = written;
    codes.erase(std::remove(codes.begin(), codes.end(), '\0'), codes.end());
    std::vector<std::string> texts;
    const std::vector<CodeSpan> spans = codeSpans(codes, language);
    if (!spans.empty() && spans.back().shortfall) texts.push_back(missingText(codes, spans.back()));
    for (std::string& text : zeroTexts(written, language)) texts.push_back(std::move(text));
    std::string line;
    for (const std::string& text : texts) line += (line.empty() ? "" : "; ") + text;
    return line;
}

std::vector<EntryWarning> codeWarnings(const ConfigRecord& record, const ConfigRecord& written,
                                       const std::vector<int>& entries, LanguageChoice choice) {
    const PrinterLanguage language = codesLanguage(record, choice);
    std::vector<EntryWarning> warnings;
    for (const int entry : entries) {
        if (entryAt(entry).kind != EntryKind::PrinterCodes) continue;
        std::string text = codeWarning(written.entry(entry), language);
        if (!text.empty()) warnings.push_back({entry, std::move(text)});
    }
    return warnings;
}

std::string warningLine(const EntryWarning& warning) {
    return std::string(entryAt(warning.entry).optionName) + ": " + warning.text;
}

}  // namespace zr
