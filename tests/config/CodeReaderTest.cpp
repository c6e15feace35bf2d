// Printer codes as manuals write them: every form a token may take, every refusal
// with the token it names, and the limit on the number of codes.
#include <gtest/gtest.h>

#include <optional>

#include "config/CodeReader.h"
#include "tests/doubles/CaseNames.h"

namespace zr::test {
namespace {

constexpr std::size_t kRoomy = 40;

struct ReadCase {
    std::string text;
    std::optional<std::string> codes;  // nothing: refused
    std::string problemStart = {};     // refused: how the problem begins
    std::size_t mostCodes = kRoomy;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.text; }

const ReadCase kReadCases[] = {
    // Numbers, by the screen's rules and as C writes hexadecimal.
    {"27 64", "\x1b\x40"},
    {"27,64", "\x1b\x40"},
    {" 27 ,, 64 ", "\x1b\x40"},
    {"", ""},
    {" , ", ""},
    {"27.0 &H1B &h1b &O33 &33 0x1B 0X1b", std::string(7, '\x1b')},
    {"2.7E1 1E2 1d2 27% 27# +27", "\x1b\x64\x64\x1b\x1b\x1b"},
    {"255 0xff 1", "\xff\xff\x01"},
    {"2", "\x02"},  // a digit is a number, never the character
    // Control names, in any case, and caret notation.
    {"ESC @", "\x1b@"},
    {"esc E", "\x1b" "E"},
    {"Esc SI dc2 FF", "\x1b\x0f\x12\x0c"},
    {"SOH US SP DEL", "\x01\x1f\x20\x7f"},
    {"^[ ^L ^l ^? ^_", "\x1b\x0c\x0c\x7f\x1f"},
    // One printable character that is no digit stands for itself.
    {"E @ ( - & . ^ %", "E@(-&.^%"},
    // Strings in quotes, also beside a token with no blank between.
    {"ESC \"&k2S\"", "\x1b&k2S"},
    {"ESC '(s16.67H'", "\x1b(s16.67H"},
    {"ESC\"&k0S\"ESC", "\x1b&k0S\x1b"},
    {"\"a,b c\"", "a,b c"},
    {"'\"' \"'\" ''", "\"'"},
    // The entry's limit.
    {"1 2 3 4 5 6 7 8 9 11 12 14", "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c\x0e", {}, 12},
    {"1 2 3 4 5 6 7 8 9 11 12 14 15", {}, "that makes 13 codes; the entry holds at most 12", 12},
    {"'abcdef'", "abcdef", {}, 6},
    {"ESC 'abcdef'", {}, "that makes 7 codes; the entry holds at most 6", 6},
    // None of the forms.
    {"1B 40", {}, "1B is not a code: write a number"},
    {"ESCAPE", {}, "ESCAPE is not a code: write a number"},
    {"Ec E", {}, "Ec is not a code: write a number"},
    {"<ESC>E", {}, "<ESC>E is not a code: write a number"},
    {"1E", {}, "1E is not a code: write a number"},
    {"&H &8", {}, "&H is not a code: write a number"},
    {"0x 0x1G", {}, "0x is not a code: write a number"},
    {"0x1G", {}, "0x1G is not a code: write a number"},
    {"^1", {}, "^1 is not a code: write a number"},
    {"27\t64", {}, "27\\x0964 is not a code: write a number"},
    {"\xc3\xa9", {}, "\\xC3\\xA9 is not a code: write a number"},
    {"27 64 x9", {}, "x9 is not a code: write a number"},
    // Numbers that are no code.
    {"256", {}, "256 is out of range: a code is a whole number from 0 to 255"},
    {"27 -1", {}, "-1 is out of range: a code is a whole number from 0 to 255"},
    {"0x100", {}, "0x100 is out of range: a code is"},
    {"&HFFFF", {}, "&HFFFF is out of range: a code is"},
    {"40000", {}, "40000 is out of range: a code is"},
    {"&H10000", {}, "&H10000 is out of range: a code is"},
    {"1E39", {}, "1E39 is out of range: a code is"},
    {"12.4", {}, "12.4 is not a whole number: characters that hold digits go in quotes, as in \"12.4\""},
    {"ESC ( s 16.67 H", {},
     "16.67 is not a whole number: characters that hold digits go in quotes, as in ESC \"(s16.67H\""},
    {"ESC & l 1 O ESC ( s 16.67 H", {},
     "16.67 is not a whole number: characters that hold digits go in quotes, as in ESC & l 1 O ESC \"(s16.67H\""},
    // Codes that ZR.CNF cannot keep.
    {"26", {}, "26 is code 26, which marks the end of ZR.CNF: the entries after it would be lost"},
    {"SUB", {}, "SUB is code 26, which marks the end of ZR.CNF"},
    {"27 ^Z", {}, "^Z is code 26, which marks the end"},
    {"0x1A", {}, "0x1A is code 26"},
    {"&H1A", {}, "&H1A is code 26"},
    {"LF", {}, "LF is code 10, which ends a line of ZR.CNF"},
    {"10", {}, "10 is code 10, which ends a line of ZR.CNF"},
    {"^M", {}, "^M is code 13, which ends a line of ZR.CNF"},
    {"CR", {}, "CR is code 13"},
    {"ESC 0", {}, "0 is code 0, which is skipped when ZR.CNF is read, so it would never reach the printer"},
    {"NUL", {}, "NUL is code 0"},
    {"^@", {}, "^@ is code 0"},
    {"0x0", {}, "0x0 is code 0"},
    // Strings that are not closed or hold what is no printable ASCII.
    {"ESC \"&k2S", {}, "'\"&k2S' has no closing quote"},
    {"'", {}, "\"'\" has no closing quote"},
    {"\"\xc3\xa9\"", {}, "'\"\\xC3\\xA9\"' holds a character that is not printable ASCII"},
    {"'a\tb'", {}, "\"'a\\x09b'\" holds a character that is not printable ASCII"},
};

class ReadCodes : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCodes, GivesTheCodesOrNamesTheTokenAtFault) {
    const ReadCase& c = GetParam();
    const CodesRead read = readCodes(c.text, c.mostCodes);
    if (c.codes) {
        EXPECT_EQ(read.failure, "");
        EXPECT_EQ(read.codes, *c.codes);
    } else {
        EXPECT_EQ(read.codes, "");
        EXPECT_EQ(read.failure.substr(0, c.problemStart.size()), c.problemStart) << read.failure;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadCodes, ::testing::ValuesIn(kReadCases), PrintedName());

TEST(ReadCodesProblem, NamesEveryFormOfACode) {
    EXPECT_EQ(readCodes("1B", kRoomy).failure,
              "1B is not a code: write a number 0 to 255 (27, &H1B, 0x1B), a control name (ESC, FF) or ^ and a "
              "character (^[), one character other than a digit (@), or characters in quotes (\"&k2S\")");
}

TEST(ReadCodesProblem, SaysWhyACodeOf26CannotBeKept) {
    EXPECT_EQ(readCodes("SUB", kRoomy).failure,
              "SUB is code 26, which marks the end of ZR.CNF: the entries after it would be lost and the file "
              "would read as the defaults");
}

}  // namespace
}  // namespace zr::test
