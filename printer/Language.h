#pragma once
// Which printer language a job speaks. The same byte means different things in
// the two (ESC E is bold in ESC/P and a reset in HP PCL), so the choice is made
// once for the whole job: PCL when the job begins with PCL's reset (ESC E) or holds
// a parameterised PCL sequence (ESC, one of & ( ) *, a lower-case group letter, a
// value in ASCII digits with an optional sign or point, and a letter, as in
// ESC &k2S); otherwise ESC/P. ESC/P2's sequences after ESC ( carry binary byte
// counts instead of ASCII digits, so they are never taken for PCL.
#include <optional>
#include <string_view>

namespace zr {

enum class PrinterLanguage { EscP, Pcl };

// The language as a setting names it: "escp" or "pcl" (ZR_PRINTER_LANGUAGE);
// an empty setting chooses by the job's bytes.
enum class LanguageChoice { ByContent, EscP, Pcl };

PrinterLanguage detectLanguage(std::string_view job);
PrinterLanguage languageOf(std::string_view job, LanguageChoice choice);
// The choice a setting's value names, or nothing for a value that names none.
std::optional<LanguageChoice> languageChoiceNamed(std::string_view value);
const char* languageName(PrinterLanguage language);  // "ESC/P", "PCL"

}  // namespace zr
