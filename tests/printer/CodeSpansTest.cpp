// Printer codes taken apart as the printer takes them: where each code ends, which
// of its bytes name it, and what a sequence the codes end inside still lacks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "printer/CodeSpans.h"
#include "printer/EscpCommands.h"
#include "tests/doubles/CaseNames.h"

namespace zr {

void PrintTo(const CodeSpan& span, std::ostream* out) {
    *out << "{" << span.start << ", " << span.length << ", " << span.nameLength;
    if (span.shortfall) *out << ", lacks " << span.shortfall->part;
    *out << "}";
}

namespace test {
namespace {

using namespace std::string_literals;

struct SpanCase {
    const char* name;
    std::string codes;
    PrinterLanguage language;
    std::vector<CodeSpan> spans;
};

void PrintTo(const SpanCase& c, std::ostream* out) { *out << c.name; }

const SpanCase kCases[] = {
    {"empty", "", PrinterLanguage::EscP, {}},
    {"lone_bytes_and_sequences", "\x0f\x1b@\x1b!\x04" "A", PrinterLanguage::EscP,
     {{0, 1, 1, {}}, {1, 2, 2, {}}, {3, 3, 2, {}}, {6, 1, 1, {}}}},
    {"escp_form_length_in_inches", "\x1b" "C\x00\x0b"s, PrinterLanguage::EscP, {{0, 4, 2, {}}}},
    {"escp_inches_cut", "\x1b" "C\x00"s, PrinterLanguage::EscP,
     {{0, 3, 2, Shortfall{"its number of inches", 1, {}}}}},
    {"escp_tab_stops_ended", "\x1b" "D\x08\x10\x00\x12"s, PrinterLanguage::EscP, {{0, 5, 2, {}}, {5, 1, 1, {}}}},
    {"pcl_named_up_to_its_letter", "\x1b&k2S\x1b" "E", PrinterLanguage::Pcl, {{0, 5, 5, {}}, {5, 2, 2, {}}}},
    {"pcl_data_apart_from_the_name", "\x1b*b2W\x00\x05" "A"s, PrinterLanguage::Pcl,
     {{0, 7, 5, {}}, {7, 1, 1, {}}}},
    {"pcl_data_between_values", "\x1b*b1w\x07" "3W\x01\x02\x03", PrinterLanguage::Pcl, {{0, 11, 8, {}}}},
    {"pcl_without_letter_ends_before_the_byte", "\x1b&k2 ", PrinterLanguage::Pcl, {{0, 4, 4, {}}, {4, 1, 1, {}}}},
    {"pcl_cut_named_by_all_of_it", "\x1b(s16.6", PrinterLanguage::Pcl,
     {{0, 7, 7, Shortfall{"its final letter", 1, {}}}}},
};

class Spans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(Spans, EndWhereThePrinterEndsEachCode) {
    EXPECT_EQ(codeSpans(GetParam().codes, GetParam().language), GetParam().spans);
}

INSTANTIATE_TEST_SUITE_P(Codes, Spans, ::testing::ValuesIn(kCases), PrintedName());

// A complete ESC/P sequence is as long for the check as for the printer, and one
// byte less of it is cut short.
TEST(EscpSpans, AgreeWithTheSequenceLengthOfThePrinter) {
    const std::string sequences[] = {
        "\x1b@", "\x1b!\x30", "\x1b$\x10\x01", "\x1bK\x02\x00\x55\xaa"s, "\x1b*\x21\x01\x00\x01\x02\x03"s,
        "\x1b^\x01\x01\x00\x0f\x0f"s, "\x1b" "b\x01\x08\x00"s, "\x1b(C\x02\x00\x40\x01"s,
        "\x1b&\x00\x41\x41"s + std::string(12, '\x7e'), "\x1b.\x02\x0a\x0a\x01\x08\x00\xff"s,
    };
    for (const std::string& sequence : sequences) {
        const escp::Command* command = escp::commandFor(static_cast<std::uint8_t>(sequence[1]));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(escp::sequenceLength(sequence, 0, *command), sequence.size()) << ::testing::PrintToString(sequence);
        const std::vector<CodeSpan> whole = codeSpans(sequence, PrinterLanguage::EscP);
        ASSERT_EQ(whole.size(), 1u);
        EXPECT_EQ(whole[0].length, sequence.size());
        EXPECT_FALSE(whole[0].shortfall);
        const std::vector<CodeSpan> cut = codeSpans(sequence.substr(0, sequence.size() - 1), PrinterLanguage::EscP);
        ASSERT_EQ(cut.size(), 1u) << ::testing::PrintToString(sequence);
        ASSERT_TRUE(cut[0].shortfall) << ::testing::PrintToString(sequence);
        if (cut[0].shortfall->bytes) {
            EXPECT_EQ(*cut[0].shortfall->bytes, 1u) << ::testing::PrintToString(sequence);
        }
    }
}

}  // namespace
}  // namespace test
}  // namespace zr
