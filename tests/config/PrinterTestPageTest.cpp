// The test page of the printer codes as the bytes of its print job: the codes sent
// where the main program sends them (initialisation first, compressed print around
// the wide ruler, top of form last), the text between them, and each code listed in
// decimal and by name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "config/Defaults.h"
#include "config/PrinterTestPage.h"
#include "tests/doubles/CaseNames.h"
#include "tests/doubles/RecordPrinting.h"

namespace zr::test {
namespace {

const std::string kRuler80 = "....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8";
const std::string kRuler132 = kRuler80 + "....+....9....+....0....+....1....+....2....+....3..";

// The text around the rulers, the same on every page.
const std::string kBeforeRulers =
    "\r\n"
    "The codes as the main program sends them: print-init first, print-compressed\r\n"
    "before the ruler of 132 columns, print-normal after it, print-tof at the end.\r\n"
    "The ruler of 80 columns in normal print:\r\n" +
    kRuler80 + "\r\n";
const std::string kAfterRulers =
    "Normal print again. Where print-compressed works, the ruler of 132 columns fits\r\n"
    "in the width of the one of 80; where print-tof works, the page ends here.\r\n";

struct PageCase {
    const char* name;
    std::array<std::string, 4> codes;  // the four printer-code entries; the others stay the defaults
    TestPageSource source;
    std::string job;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

const PageCase kPageCases[] = {
    {"defaults_of_a_file_that_cannot_be_read",
     {"", "\x0c", "", ""},
     {.drive = 'B', .defaults = true},
     "zrconfig test page: the default printer codes (B:ZR.CNF cannot be read)\r\n"
     "\r\n"
     "print-init        initialisation        none\r\n"
     "print-tof         top of form           12 (FF)\r\n"
     "print-compressed  normal to compressed  none\r\n"
     "print-normal      compressed to normal  none\r\n" +
         kBeforeRulers + kRuler132 + "\r\n" + kAfterRulers + "\x0c"},
    {"escp",
     {"\x1b@", "\x0c", "\x0f", "\x12"},
     {.drive = 'A'},
     "\x1b@"
     "zrconfig test page: the printer codes of A:ZR.CNF\r\n"
     "\r\n"
     "print-init        initialisation        27 64 (ESC @)\r\n"
     "print-tof         top of form           12 (FF)\r\n"
     "print-compressed  normal to compressed  15 (SI)\r\n"
     "print-normal      compressed to normal  18 (DC2)\r\n" +
         kBeforeRulers + "\x0f" + kRuler132 + "\r\n\x12" + kAfterRulers + "\x0c"},
    {"pcl",
     {"\x1b" "E", "\x0c", "\x1b&k2S", "\x1b&k0S"},
     {.drive = 'D'},
     "\x1b" "E"
     "zrconfig test page: the printer codes of D:ZR.CNF\r\n"
     "\r\n"
     "print-init        initialisation        27 69 (ESC E)\r\n"
     "print-tof         top of form           12 (FF)\r\n"
     "print-compressed  normal to compressed  27 38 107 50 83 (ESC \"&k2S\")\r\n"
     "print-normal      compressed to normal  27 38 107 48 83 (ESC \"&k0S\")\r\n" +
         kBeforeRulers + "\x1b&k2S" + kRuler132 + "\r\n\x1b&k0S" + kAfterRulers + "\x0c"},
    // A file written by another program may hold any code: each is sent as it is
    // and listed as it is, the bytes 128 to 255 by number.
    {"codes_the_screen_would_not_give",
     {"\x1b\xe9\x0d", "\x0c\x0c", "\x1b\x0f", ""},
     {.drive = 'C'},
     "\x1b\xe9\x0d"
     "zrconfig test page: the printer codes of C:ZR.CNF\r\n"
     "\r\n"
     "print-init        initialisation        27 233 13 (ESC 233 CR)\r\n"
     "print-tof         top of form           12 12 (FF FF)\r\n"
     "print-compressed  normal to compressed  27 15 (ESC SI)\r\n"
     "print-normal      compressed to normal  none\r\n" +
         kBeforeRulers + "\x1b\x0f" + kRuler132 + "\r\n" + kAfterRulers + "\x0c\x0c"},
};

class PrinterTestPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(PrinterTestPage, SendsEachCodeWhereTheMainProgramWouldAndListsIt) {
    const PageCase& c = GetParam();
    ConfigRecord record = defaultRecord();
    for (int n = 1; n <= 4; ++n) record.entry(n) = c.codes[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(printerTestPage(record, c.source), c.job);
}

INSTANTIATE_TEST_SUITE_P(Codes, PrinterTestPage, ::testing::ValuesIn(kPageCases), PrintedName());

// A code that cannot work has its warning just below its line, from the column
// of the roles, in lines of at most 80 columns that keep a sequence's name whole.
TEST(PrinterTestPageWarnings, StandBelowTheCodeTheyAreAbout) {
    ConfigRecord record = defaultRecord();
    record.entry(1) = "\x1b@";
    record.entry(3) = "\x1b!\x04";
    record.entry(4) = "\x1b!";
    const std::vector<EntryWarning> warnings = {
        {4, "ESC ! is missing its parameter (1 byte); the 0 of ESC ! 0 is skipped when ZR.CNF is read; instead use "
            "the codes that turn off what is on"},
        {2, "ESC is missing its command (1 byte)"},
    };
    const std::string page = printerTestPage(record, {.drive = 'A'}, warnings);
    const std::string listing =
        "print-init        initialisation        27 64 (ESC @)\r\n"
        "print-tof         top of form           12 (FF)\r\n"
        "                  warning: ESC is missing its command (1 byte)\r\n"
        "print-compressed  normal to compressed  27 33 4 (ESC ! EOT)\r\n"
        "print-normal      compressed to normal  27 33 (ESC !)\r\n"
        "                  warning: ESC ! is missing its parameter (1 byte); the 0 of\r\n"
        "                  ESC ! 0 is skipped when ZR.CNF is read; instead use the codes\r\n"
        "                  that turn off what is on\r\n"
        "\r\n";
    EXPECT_NE(page.find(listing), std::string::npos) << page;
    // Nothing else of the page changes: without the indented lines, it is the page
    // without warnings.
    std::string without;
    for (std::size_t at = 0; at < page.size();) {
        const std::size_t lineEnd = page.find("\r\n", at);
        const std::size_t end = lineEnd == std::string::npos ? page.size() : lineEnd + 2;
        if (page.compare(at, 18, std::string(18, ' ')) != 0) without += page.substr(at, end - at);
        at = end;
    }
    EXPECT_EQ(without, printerTestPage(record, {.drive = 'A'}));
}

TEST(ColumnRuler, MarksEveryFifthAndTenthColumn) {
    const std::pair<int, std::string> cases[] = {
        {0, ""}, {1, "."}, {5, "....+"}, {10, "....+....1"}, {80, kRuler80}, {132, kRuler132},
    };
    for (const auto& [columns, ruler] : cases) EXPECT_EQ(columnRuler(columns), ruler) << columns;
}

}  // namespace
}  // namespace zr::test
