#include "printer/Language.h"

#include <cctype>
#include <cstddef>
#include <string>

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr char kEsc = 0x1b;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isParameterised(char c) { return c == '&' || c == '(' || c == ')' || c == '*'; }

// Whether a parameterised PCL sequence starts at the ESC at `at`.
bool pclSequenceAt(std::string_view job, std::size_t at) {
    std::size_t i = at + 1;
    if (i >= job.size() || !isParameterised(job[i])) return false;
    ++i;
    if (i >= job.size() || job[i] < 'a' || job[i] > 'z') return false;
    ++i;
    if (i < job.size() && (job[i] == '+' || job[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < job.size() && (isDigit(job[i]) || job[i] == '.')) {
        digits += isDigit(job[i]) ? 1 : 0;
        ++i;
    }
    return digits > 0 && i < job.size() && isLetter(job[i]);
}

}  // namespace

PrinterLanguage detectLanguage(std::string_view job) {
    if (job.size() >= 2 && job[0] == kEsc && job[1] == 'E') return PrinterLanguage::Pcl;
    for (std::size_t i = job.find(kEsc); i != std::string_view::npos; i = job.find(kEsc, i + 1))
        if (pclSequenceAt(job, i)) return PrinterLanguage::Pcl;
    return PrinterLanguage::EscP;
}

PrinterLanguage languageOf(std::string_view job, LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::EscP: return PrinterLanguage::EscP;
        case LanguageChoice::Pcl: return PrinterLanguage::Pcl;
        case LanguageChoice::ByContent: break;
    }
    return detectLanguage(job);
}

std::optional<LanguageChoice> languageChoiceNamed(std::string_view value) {
    std::string lower;
    for (char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty()) return LanguageChoice::ByContent;
    if (lower == "escp") return LanguageChoice::EscP;
    if (lower == "pcl") return LanguageChoice::Pcl;
    return std::nullopt;
}

const char* languageName(PrinterLanguage language) { return language == PrinterLanguage::Pcl ? "PCL" : "ESC/P"; }

}  // namespace zr
