// The entries as text outside the screen: what a value given for each kind stores
// or why it is refused (each entry of printer codes with the most bytes it holds),
// how a stored entry is shown on one line, and the defaults the table gives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "config/Defaults.h"
#include "config/EntryText.h"
#include "tests/doubles/ConfigFiles.h"

namespace zr::test {
namespace {

struct ValueCase {
    const char* name;
    const char* entry;  // its name in the record
    std::string value;
    std::string stored;   // the bytes, when accepted
    std::string failure;  // the reason, when refused
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class StoredValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(StoredValue, IsExactlyWhatTheValueSaysOrTheReason) {
    const ValueCase& c = GetParam();
    const EntryValue value = entryFromText(entryAt(entryNumber(c.entry)), c.value);
    EXPECT_EQ(value.stored, c.stored);
    EXPECT_EQ(value.failure, c.failure);
}

const std::string kTooMany = "that makes ";
const std::string kNoByte = " is out of range: a code is a whole number from 0 to 255";
const std::string kNoColour = "a colour is one digit from 0 to 7";
const std::string kNoAnswer = "the answer is Y or N";

INSTANTIATE_TEST_SUITE_P(
    Entries, StoredValue,
    ::testing::Values(
        ValueCase{"codes_two_numbers", "printerInit", "27 64", "\x1b\x40", ""},
        ValueCase{"codes_by_name", "printerInit", "ESC @", "\x1b\x40", ""},
        ValueCase{"codes_empty", "printerInit", "", "", ""},
        ValueCase{"codes_blanks_only", "printerTopOfForm", "   ", "", ""},
        ValueCase{"codes_10_refused", "normalToCompressed", "10 15 13", "", "10 is code 10, which ends a line of ZR.CNF"},
        ValueCase{"codes_fraction_refused", "printerInit", "11.5 0.4", "",
                  "11.5 is not a whole number: characters that hold digits go in quotes, as in \"11.5\" 0.4"},
        ValueCase{"codes_hexadecimal", "printerInit", "&H1B", "\x1b", ""},
        ValueCase{"codes_12_for_init", "printerInit", "27 27 27 27 27 27 27 127 1 2 3 4",
                  std::string(7, '\x1b') + "\x7f\x01\x02\x03\x04", ""},
        ValueCase{"codes_14_for_init", "printerInit", "ESC '(s16.67H' ESC \"&l1O\"", "",
                  kTooMany + "14 codes; the entry holds at most 12"},
        ValueCase{"codes_6_for_top_of_form", "printerTopOfForm", "FF FF FF FF FF FF", "\x0c\x0c\x0c\x0c\x0c\x0c", ""},
        ValueCase{"codes_7_for_top_of_form", "printerTopOfForm", "12 12 12 12 12 12 12", "", kTooMany + "7 codes; the entry holds at most 6"},
        ValueCase{"codes_11_for_compressed", "normalToCompressed", "ESC '0123456789'", "", kTooMany + "11 codes; the entry holds at most 10"},
        ValueCase{"codes_11_for_normal", "compressedToNormal", "'ABCDEFGHIJK'", "", kTooMany + "11 codes; the entry holds at most 10"},
        ValueCase{"codes_256", "compressedToNormal", "18 256", "", "256" + kNoByte},
        ValueCase{"codes_negative", "compressedToNormal", "-1", "", "-1" + kNoByte},
        ValueCase{"codes_overflow", "compressedToNormal", "1E40", "", "1E40" + kNoByte},
        ValueCase{"codes_tab", "printerInit", "27\t64", "",
                  "27\\x0964 is not a code: write a number 0 to 255 (27, &H1B, 0x1B), a control name (ESC, FF) or ^ "
                  "and a character (^[), one character other than a digit (@), or characters in quotes (\"&k2S\")"},
        ValueCase{"colour_digit", "color1", "3", " 3", ""},
        ValueCase{"colour_0", "color2", "0", " 0", ""},
        ValueCase{"colour_7", "color2", "7", " 7", ""},
        ValueCase{"colour_8", "color1", "8", "", kNoColour},
        ValueCase{"colour_letter", "color1", "a", "", kNoColour},
        ValueCase{"colour_two_digits", "color1", "03", "", kNoColour},
        ValueCase{"colour_empty", "color2", "", "", kNoColour},
        ValueCase{"answer_upper", "colorOn", "Y", "Y", ""},
        ValueCase{"answer_lower", "brandPc", "n", "N", ""},
        ValueCase{"answer_other_letter", "brandPc", "x", "", kNoAnswer},
        ValueCase{"answer_word", "colorOn", "yes", "", kNoAnswer},
        ValueCase{"answer_empty", "colorOn", "", "", kNoAnswer}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct TextCase {
    const char* name;
    const char* entry;
    std::string stored;
    std::string shown;
    CodeNotation notation = CodeNotation::Numbers;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ShownText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShownText, StaysOnOneLine) {
    const TextCase& c = GetParam();
    EXPECT_EQ(entryText(entryAt(entryNumber(c.entry)), c.stored, c.notation), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ShownText,
    ::testing::Values(
        TextCase{"codes_as_numbers", "printerInit", "\x1b\x40", "27 64"},
        TextCase{"codes_none", "printerInit", "", ""},
        TextCase{"codes_zero_and_255", "printerTopOfForm", std::string(1, '\0') + "\xff", "0 255"},
        TextCase{"codes_line_end_bytes", "normalToCompressed", "\r\n", "13 10"},
        TextCase{"codes_by_name", "printerInit", "\x1b&k2S", "ESC \"&k2S\"", CodeNotation::Names},
        TextCase{"codes_high_bytes_by_name", "printerTopOfForm", "\x0c\xff\\", "FF 255 \\", CodeNotation::Names},
        TextCase{"colour_the_same_by_name", "color1", " 7", "7", CodeNotation::Names},
        TextCase{"answer_the_same_by_name", "brandPc", "Y\n", "Y\\x0A", CodeNotation::Names},
        TextCase{"colour_without_sign_blank", "color1", " 7", "7"},
        TextCase{"colour_as_typed_by_hand", "color2", "12", "12"},
        TextCase{"colour_control_byte", "color2", " \x01", "\\x01"},
        TextCase{"answer_as_stored", "colorOn", "N", "N"},
        TextCase{"answer_backslash_and_high_byte", "brandPc", "\\\xe9", "\\x5C\\xE9"},
        TextCase{"answer_line_end", "brandPc", "Y\n", "Y\\x0A"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(EntryTable, GivesTheDefaultRecordOfTheFileFormat) {
    EXPECT_EQ(defaultRecord(), defaultEntriesRecord());
    ConfigRecord record = recordOf({"a", "b", "c", "d", "e", "f", "g", "h"});
    applyDefaultCodes(record);
    EXPECT_EQ(record, recordOf({"", "\x0c", "", "", "e", "f", "g", "h"})) << "the printer codes alone";
    applyDefaultSettings(record);
    EXPECT_EQ(record, defaultEntriesRecord());
}

TEST(EntryTable, NamesEachEntryOnceInTheRecordsOrder) {
    const std::vector<std::string_view> recordNames = {"printerInit", "printerTopOfForm", "normalToCompressed",
                                                       "compressedToNormal", "color1", "color2", "colorOn", "brandPc"};
    ASSERT_EQ(recordNames.size(), kEntries.size()) << "an entry added to or taken from the table";
    for (int n = 1; n <= kEntryCount; ++n) {
        EXPECT_EQ(entryNumber(recordNames[static_cast<std::size_t>(n - 1)]), n);
        for (int other = n + 1; other <= kEntryCount; ++other)
            EXPECT_NE(entryAt(n).optionName, entryAt(other).optionName);
    }
    EXPECT_EQ(entryNumber("noSuchEntry"), 0);
}

}  // namespace
}  // namespace zr::test
