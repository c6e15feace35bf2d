// The printer codes of one entry checked against the printer's language: every
// sequence the codes end inside is named with what it lacks, each 0 that ZR.CNF
// cannot keep with what to use instead, and codes that work give nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "config/CodeCheck.h"
#include "config/Defaults.h"
#include "tests/doubles/CaseNames.h"

namespace zr::test {
namespace {

using namespace std::string_literals;

// Checks the text that codeWarning gives for one entry's codes, then how a whole record gets its
// language and its list of warnings. The table covers each shape of sequence, cut at its different
// parts, in both printer languages. A loop over command letters adds the ESC/P commands with a
// fixed number of parameters, and the record tests build on the same texts through codesLanguage,
// codeWarnings and warningLine.
struct CheckCase {
    const char* name;
    // May contain zeros, which are dropped before the codes are judged. ESC W 0 DC2 is left as ESC
    // W DC2, where DC2 fills the place of the parameter, so the warning speaks of the lost 0 and
    // of nothing missing. ESC $ 0 0 is left as ESC $, which lacks both its bytes, so the warning
    // has both parts.
    std::string written;  // the entry as ZR.CNF holds it
    PrinterLanguage language;
    // The whole text, empty when the codes work. What is missing comes first, then the lost 0 and
    // what to use instead, joined by "; ".
    std::string warning;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// Short names that keep the rows of the table readable.
constexpr PrinterLanguage EscP = PrinterLanguage::EscP;
constexpr PrinterLanguage Pcl = PrinterLanguage::Pcl;

// Lengths are low byte first: ESC K 3 1 asks for 3 + 256 = 259 bytes, and ESC K 5 1 with two bytes
// given lacks 261 - 2 = 259 too. Mode 33 of ESC * has three bytes a column, so 258 columns need
// 774. The raster row has 16 + 256 = 272 dots, which is 34 bytes. ESC C 0 11 becomes 11 * 6 = 66
// lines, while 22 inches would be 132 and get no line count. Literals are split, as in "\x1b" "E",
// because \x takes in all hex digits that follow, and the s suffix keeps text after a 0.
const CheckCase kCases[] = {
    // Codes that work.
    {"none", "", EscP, ""},
    {"initialise", "\x1b@", EscP, ""},
    {"condensed_and_back", "\x0f\x12", EscP, ""},
    {"master_select_with_its_parameter", "\x1b!\x04", EscP, ""},
    {"escape_as_a_parameter", "\x1b!\x1b", EscP, ""},
    {"unknown_command_is_two_bytes", "\x1b\xe9", EscP, ""},
    {"pcl_reset", "\x1b" "E", Pcl, ""},
    {"pcl_pitch", "\x1b&k2S", Pcl, ""},
    {"pcl_values_combined", "\x1b&l1o66P", Pcl, ""},
    {"pcl_transparent_data", "\x1b&p3XABC", Pcl, ""},
    {"pcl_universal_exit", "\x1b%-12345X", Pcl, ""},
    {"pcl_sequence_without_a_letter_ends_before_the_byte", "\x1b&k2 ", Pcl, ""},

    // ESC/P: each shape of sequence, cut in each of its parts.
    {"escape_alone", "\x1b", EscP, "ESC is missing its command (1 byte)"},
    {"escape_after_other_codes", "\x12\x1b", EscP, "ESC is missing its command (1 byte)"},
    {"master_select", "\x1b!", EscP, "ESC ! is missing its parameter (1 byte)"},
    {"the_last_of_two", "\x1b!\x08\x1b!", EscP, "ESC ! is missing its parameter (1 byte)"},
    {"underline", "\x1b-", EscP, "ESC - is missing its parameter (1 byte)"},
    {"double_width", "\x1bW", EscP, "ESC W is missing its parameter (1 byte)"},
    {"spacing_216ths", "\x1b" "3", EscP, "ESC 3 is missing its parameter (1 byte)"},
    {"spacing_72nds", "\x1b" "A", EscP, "ESC A is missing its parameter (1 byte)"},
    {"left_margin", "\x1bl", EscP, "ESC l is missing its parameter (1 byte)"},
    {"page_length", "\x1b" "C", EscP, "ESC C is missing its parameter (1 byte)"},
    {"page_length_whose_0_is_lost", "\x1b" "C\x00"s, EscP,
     "ESC C is missing its parameter (1 byte); the 0 of ESC C 0 is skipped when ZR.CNF is read; instead use "
     "another value, or leave the code out"},
    {"position", "\x1b$", EscP, "ESC $ is missing its parameters (2 bytes)"},
    {"position_half_given", "\x1b$\x05", EscP, "ESC $ is missing the rest of its parameters (1 byte)"},
    {"three_parameters", "\x1b:", EscP, "ESC : is missing its parameters (3 bytes)"},
    {"bit_image", "\x1bK", EscP, "ESC K is missing its length (2 bytes)"},
    {"bit_image_half_a_length", "\x1bK\x05", EscP, "ESC K is missing the rest of its length (1 byte)"},
    {"bit_image_data", "\x1bK\x03\x01", EscP, "ESC K is missing its image data (259 bytes)"},
    {"bit_image_some_data", "\x1bK\x05\x01\x7f\x7f", EscP, "ESC K is missing the rest of its image data (259 bytes)"},
    {"image_by_mode", "\x1b*", EscP, "ESC * is missing its mode and length (3 bytes)"},
    {"image_by_mode_after_the_mode", "\x1b*\x01", EscP, "ESC * is missing its length (2 bytes)"},
    {"image_of_three_bytes_a_column", "\x1b*\x21\x02\x01", EscP, "ESC * is missing its image data (774 bytes)"},
    {"nine_dot_image", "\x1b^", EscP, "ESC ^ is missing its mode and length (3 bytes)"},
    {"nine_dot_image_data", "\x1b^\x01\x04\x01", EscP, "ESC ^ is missing its image data (520 bytes)"},
    {"tab_stops", "\x1b" "D\x08\x10", EscP, "ESC D is missing the NUL that ends its list"},
    {"channel_tab_stops", "\x1b" "b", EscP, "ESC b is missing its channel and the NUL that ends its list"},
    {"counted", "\x1b(", EscP, "ESC ( is missing its command letter and length (3 bytes)"},
    {"counted_half_a_length", "\x1b(C\x02", EscP, "ESC ( is missing the rest of its length (1 byte)"},
    {"counted_data", "\x1b(C\x02\x01\x05", EscP, "ESC ( is missing the rest of its data (257 bytes)"},
    {"user_characters", "\x1b&", EscP, "ESC & is missing its parameters (3 bytes)"},
    {"raster", "\x1b.", EscP, "ESC . is missing its parameters (6 bytes)"},
    {"raster_data", "\x1b.\x02\x0a\x0a\x01\x10\x01", EscP, "ESC . is missing its image data (34 bytes)"},
    {"raster_coded_data", "\x1b.\x01\x0a\x0a\x01\x10\x01\x05", EscP, "ESC . is missing the rest of its image data"},

    // PCL: the parts of a parameterised sequence, and its data.
    {"pcl_escape_alone", "\x1b", Pcl, "ESC is missing its command (1 byte)"},
    {"pcl_parameterised_character_alone", "\x1b&", Pcl, "ESC & is missing its value and final letter"},
    {"pcl_group_without_value", "\x1b&k", Pcl, "ESC &k is missing its value and final letter"},
    {"pcl_value_without_letter", "\x1b&k2", Pcl, "ESC &k2 is missing its final letter (1 byte)"},
    {"pcl_decimal_value", "\x1b(s16.67", Pcl, "ESC (s16.67 is missing its final letter (1 byte)"},
    {"pcl_lower_case_letter_last", "\x1b&l1o", Pcl,
     "ESC &l1o is missing its final letter (the lower-case o lets another value follow; O ends it)"},
    {"pcl_data", "\x1b*b5W", Pcl, "ESC *b5W is missing its data (5 bytes)"},
    {"pcl_some_data", "\x1b*b5W\x01\x02", Pcl, "ESC *b5W is missing the rest of its data (3 bytes)"},
    {"pcl_transparent_data_cut", "\x1b&p3X", Pcl, "ESC &p3X is missing its data (3 bytes)"},
    {"pcl_after_a_complete_one", "\x1b&k2S\x1b&k", Pcl, "ESC &k is missing its value and final letter"},

    // A 0 that ZR.CNF cannot keep: why, and what to use instead.
    {"zero_of_master_select", "\x1b!\x00"s, EscP,
     "ESC ! is missing its parameter (1 byte); the 0 of ESC ! 0 is skipped when ZR.CNF is read; instead use the "
     "codes that turn off what is on, such as DC2 ESC P ESC F ESC 5 (condensed, elite, bold, italic)"},
    {"zero_of_a_switch", "\x1b-\x00"s, EscP,
     "ESC - is missing its parameter (1 byte); the 0 of ESC - 0 is skipped when ZR.CNF is read; instead use "
     "ESC - \"0\" (the character 0 means 0 there too)"},
    {"zero_of_a_switch_before_other_codes", "\x1bW\x00\x12"s, EscP,
     "the 0 of ESC W 0 is skipped when ZR.CNF is read; instead use ESC W \"0\" (the character 0 means 0 there "
     "too)"},
    {"zero_of_a_form_length_in_inches", "\x1b" "C\x00\x0b"s, EscP,
     "the 0 of ESC C 0 11 is skipped when ZR.CNF is read; instead use ESC C 66 (11 inches in lines of 1/6 inch)"},
    {"zero_of_a_form_too_long_in_lines", "\x1b" "C\x00\x16"s, EscP,
     "the 0 of ESC C 0 22 is skipped when ZR.CNF is read; instead use another value, or leave the code out"},
    {"zeros_of_a_position", "\x1b$\x00\x00"s, EscP,
     "ESC $ is missing its parameters (2 bytes); the 0 of ESC $ 0 0 is skipped when ZR.CNF is read; instead use "
     "another value, or leave the code out"},
    {"zero_that_ends_tab_stops", "\x1b" "D\x08\x10\x00"s, EscP,
     "ESC D is missing the NUL that ends its list; the 0 of ESC D 8 16 0 is skipped when ZR.CNF is read; nothing "
     "else ends its list, so leave the code out"},
    {"lone_zeros", "\x00\x1b@\x00"s, EscP,
     "the code 0 (NUL) is skipped when ZR.CNF is read, so it never reaches the printer: leave it out"},
    {"zero_in_pcl_data", "\x1b*b2W\x00\x05"s, Pcl,
     "ESC *b2W is missing the rest of its data (1 byte); the 0 of ESC *b2W 0 5 is skipped when ZR.CNF is read; "
     "instead use another value, or leave the code out"},
    {"zero_after_a_pcl_sequence", "\x1b-\x00"s, Pcl,
     "ESC - is missing its value and final letter; the code 0 (NUL) is skipped when ZR.CNF is read, so it never "
     "reaches the printer: leave it out"},
};

class CodeCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CodeCheck, NamesWhatTheCodesLack) {
    // An exact comparison, so a row with an empty warning also proves that working codes raise no
    // false alarm.
    EXPECT_EQ(codeWarning(GetParam().written, GetParam().language), GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeCheck, ::testing::ValuesIn(kCases), PrintedName());

// Every ESC/P command of a fixed number of parameters, as the printer manuals give
// it, named with that number when the codes end right after it.
TEST(CodeCheckOfEscP, NamesEveryCommandWithParametersCutAfterIt) {
    // Each character of a text is one command letter, and the number is how many parameter bytes
    // it takes. The space and \x19 are commands as well, and the doubled backslash is a single
    // one. Commands with a length, a list or image data are left to the table, since their
    // warnings are worded differently.
    const std::pair<const char*, int> kCommands[] = {
        {"W-3ACNlQ!Jjxkt RUsSpiImwraq/%\x19", 1},
        {"$\\cef?", 2},
        {":X", 3},
    };
    for (const auto& [codes, parameters] : kCommands) {
        // Stops at the NUL that ends the text, so a command with code 0 could not be listed here.
        for (const char* c = codes; *c; ++c) {
            // A space or a control code would be unreadable in a message, so these two are
            // expected by name, SP and EM.
            const std::string name = *c == ' ' ? "SP" : *c == '\x19' ? "EM" : std::string(1, *c);
            // One parameter gives "parameter (1 byte)", more give the plural: for $ the text is
            // "ESC $ is missing its parameters (2 bytes)".
            const std::string expected = "ESC " + name + " is missing its parameter" + (parameters > 1 ? "s" : "") +
                                         " (" + std::to_string(parameters) + (parameters > 1 ? " bytes)" : " byte)");
            // The codes are two bytes, ESC and the command, so all of its parameters are missing.
            EXPECT_EQ(codeWarning("\x1b"s + *c, PrinterLanguage::EscP), expected);
        }
    }
}

TEST(CodeCheckOfARecord, TakesTheLanguageOfItsCodesOrTheOneChosen) {
    // Entries are counted from 1, and the first is the initialising code. The other entries stay
    // at their defaults, so this code alone decides the language.
    ConfigRecord escp = defaultRecord();
    escp.entry(1) = "\x1b@";
    ConfigRecord pcl = defaultRecord();
    pcl.entry(1) = "\x1b" "E";
    EXPECT_EQ(codesLanguage(escp, LanguageChoice::ByContent), PrinterLanguage::EscP);
    EXPECT_EQ(codesLanguage(pcl, LanguageChoice::ByContent), PrinterLanguage::Pcl);
    // A chosen language wins over the content: the same record gave PCL by content just above.
    EXPECT_EQ(codesLanguage(pcl, LanguageChoice::EscP), PrinterLanguage::EscP);
    EXPECT_EQ(codesLanguage(escp, LanguageChoice::Pcl), PrinterLanguage::Pcl);
    // A PCL sequence in any of the codes makes them PCL, as it makes the job.
    ConfigRecord compressed = defaultRecord();
    // The third entry this time, with the first left at its default, so looking at the first code
    // alone would not find the PCL sequence.
    compressed.entry(3) = "\x1b&k2S";
    EXPECT_EQ(codesLanguage(compressed, LanguageChoice::ByContent), PrinterLanguage::Pcl);
}

// Two records go in: one with the codes as they are after reading and one as the file holds them.
// Only the second can show a 0 that was skipped.
TEST(CodeCheckOfARecord, WarnsOfTheCodeEntriesAskedForInTheirOrder) {
    ConfigRecord record = defaultRecord();
    record.entry(1) = "\x1b!";
    record.entry(4) = "\x1b-";
    ConfigRecord written = record;
    // Without the s suffix the text would end before the 0 and both records would be equal.
    written.entry(4) = "\x1b-\x00"s;
    record.entry(5) = "\x1b";  // a colour is no printer code
    written.entry(5) = record.entry(5);
    // The numbers are out of order on purpose: the warnings must come as asked, 4 before 1. Entry
    // 5 would lack a command if it were taken for a code, and entry 2 keeps its default, which
    // works, so two warnings remain.
    const std::vector<EntryWarning> warnings = codeWarnings(record, written, {5, 4, 2, 1}, LanguageChoice::ByContent);
    // An assertion that ends the test, since the lines below index into the list.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].entry, 4);
    EXPECT_EQ(warnings[1], (EntryWarning{1, "ESC ! is missing its parameter (1 byte)"}));
    // The line for the user names the entry by its setting, print-init for entry 1, and not by its
    // number.
    EXPECT_EQ(warningLine(warnings[1]), "print-init: ESC ! is missing its parameter (1 byte)");
    // Looks only for the part about the 0, which shows that written was consulted; the full
    // wording is checked in the table.
    EXPECT_NE(warnings[0].text.find("the 0 of ESC - 0 is skipped"), std::string::npos) << warnings[0].text;
}

}  // namespace
}  // namespace zr::test
