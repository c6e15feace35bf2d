// Printer codes in the names notation: how each kind of code is written, and that
// the reader takes every text the notation writes back to the same codes.
#include <gtest/gtest.h>

#include "config/CodeNames.h"
#include "config/CodeReader.h"
#include "tests/doubles/CaseNames.h"

namespace zr::test {
namespace {

struct NamesCase {
    std::string codes;
    std::string names;
};

void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.names; }

const NamesCase kNamesCases[] = {
    {"", ""},
    {"\x1b@", "ESC @"},
    {"\x1b" "E", "ESC E"},
    {"\x1b&k2S", "ESC \"&k2S\""},
    {"\x1b(s16.67H\x1b&l1O", "ESC \"(s16.67H\" ESC \"&l1O\""},
    {"\x0c", "FF"},
    {"\x0f\x12", "SI DC2"},
    {"\x01\x1f\x7f", "SOH US DEL"},
    {"@", "@"},
    {"2", "\"2\""},
    {"\x1b" "2", "ESC \"2\""},
    {" ", "SP"},
    {"\x1b ", "ESC SP"},
    {"  ", "\"  \""},
    {"A B", "\"A B\""},
    {",", "\",\""},
    {"\"", "'\"'"},
    {"'", "\"'\""},
    {"say \"it's\"", "'say \"it' \"'s\" '\"'"},  // both quotes: cut where the other kind would stand inside
    {"\x80\xff", "128 255"},
    {"\x1b\xe9", "ESC 233"},
};

class CodeNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(CodeNames, WritesTheCodesAsManualsDoAndReadsBack) {
    const NamesCase& c = GetParam();
    EXPECT_EQ(codeNames(c.codes), c.names);
    const CodesRead read = readCodes(c.names, c.codes.size());
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeNames, ::testing::ValuesIn(kNamesCases), PrintedName());

// Every code that ZR.CNF can keep (all but 0, 10, 13 and 26), alone and all in one
// text, comes back as it was written.
TEST(CodeNamesRoundTrip, EveryCodeTheFileKeepsReadsBack) {
    std::string all;
    for (int code = 1; code <= 255; ++code) {
        if (code == 10 || code == 13 || code == 26) continue;
        const std::string one(1, static_cast<char>(code));
        all += one;
        const CodesRead read = readCodes(codeNames(one), 1);
        EXPECT_EQ(read.failure, "") << code;
        EXPECT_EQ(read.codes, one) << code << " as " << codeNames(one);
    }
    const CodesRead read = readCodes(codeNames(all), all.size());
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.codes, all);
}

// Codes that a file from elsewhere may hold are written by name all the same, and
// the reader refuses them with the reason.
TEST(CodeNamesRoundTrip, CodesTheFileCannotKeepAreNamedAndRefused) {
    EXPECT_EQ(codeNames("\x1b\x0a\x0d"), "ESC LF CR");
    EXPECT_EQ(readCodes(codeNames("\x1b\x0a\x0d"), 3).failure, "LF is code 10, which ends a line of ZR.CNF");
}

}  // namespace
}  // namespace zr::test
