// Printer codes that cannot work, named on standard error by --set (once they are
// stored) and --print, as a script sees it: the real program on a scratch drive B,
// the status as without them, one line per entry.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/CommandRun.h"
#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

using namespace std::string_literals;

// Stored as the screen stores what is typed: "27 33 0" keeps its 0 in the file.
const Entries kEscp = {"\x1b@", "\x0c", "\x0f", "\x12", " 7", " 0", "N", "Y"};
// The s suffix counts the zero bytes in; without it ESC ! 0 would end before its 0. "\x1b" stands
// apart from "C" because C is a hex digit and would join the escape.
const Entries kWithZeros = {"\x1b@", "\x1b" "C\x00\x0b"s, "\x1b!\x04", "\x1b!\x00"s, " 7", " 0", "N", "Y"};

// The 0 of 27 33 0 is lost on reading, so 27 33 is left, one byte short.
const std::string kNormalLine =
    "zrconfig: print-normal: ESC ! is missing its parameter (1 byte); the 0 of ESC ! 0 is skipped when ZR.CNF is "
    "read; instead use the codes that turn off what is on, such as DC2 ESC P ESC F ESC 5 (condensed, elite, bold, "
    "italic)";
// 11 inches at 6 lines to the inch make the 66 of the advice.
const std::string kTopOfFormLine =
    "zrconfig: print-tof: the 0 of ESC C 0 11 is skipped when ZR.CNF is read; instead use ESC C 66 (11 inches in "
    "lines of 1/6 inch)";

// Gives each test a scratch root of its own with drive B as a directory in it, so a ZR.CNF written
// by one test does not reach another.
class CodeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("ZRCONFIG_BINARY"), nullptr) << "ZRCONFIG_BINARY is not set";
        // mkdtemp replaces the X's in place, so pattern then holds the real name.
        std::string pattern = (fs::temp_directory_path() / "zr-codes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(driveB());
    }
    void TearDown() override {
        std::error_code ignored;
        // root is still empty when SetUp stopped early; TearDown runs even then.
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    fs::path driveB() const { return root / "b"; }

    // ZR_PRINTER_LANGUAGE is passed even when empty, so a value in the tester's own environment
    // cannot change what is expected.
    Ran run(std::vector<std::string> arguments, const std::string& language = "") const {
        return runZrconfig({.arguments = std::move(arguments),
                            .directory = root,
                            .environment = {{"ZR_DRIVE_B", driveB().string()}, {"ZR_PRINTER_LANGUAGE", language}}});
    }

    fs::path root;
};

// --set ------------------------------------------------------------------------------

struct SetCase {
    const char* name;
    std::vector<std::string> assignments;
    std::string language;  // ZR_PRINTER_LANGUAGE
    // The whole file expected after the save, entries not assigned included.
    Entries stored;
    std::vector<std::string> lines;
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class SetCodes : public CodeCheck, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetCodes, AreStoredAndNamedWithTheStatusOfASave) {
    const SetCase& c = GetParam();
    // Every case starts from the same file, so an entry of stored that differs from kEscp was
    // changed by the command.
    writeBytes(driveB() / "ZR.CNF", configFileOf(kEscp));
    std::vector<std::string> arguments{"--set", "B"};
    arguments.insert(arguments.end(), c.assignments.begin(), c.assignments.end());
    const Ran ran = run(arguments, c.language);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(linesOf(ran.err), c.lines);
    EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(configFileOf(c.stored)));
}

// ESC $ takes two bytes, so ESC $ 5 lacks one. printer=pcl fills in PCL codes, and the
// print-compressed given beside it replaces one of them. The two language cases store the same 27
// 40: read as PCL it lacks a value and a final letter; with no language set it is read as ESC/P,
// where a letter and two length bytes are due.
INSTANTIATE_TEST_SUITE_P(
    Commands, SetCodes,
    ::testing::Values(
        SetCase{"master_select_without_its_parameter", {"print-normal=ESC !"}, "",
                {"\x1b@", "\x0c", "\x0f", "\x1b!", " 7", " 0", "N", "Y"},
                {"zrconfig: print-normal: ESC ! is missing its parameter (1 byte)"}},
        // One line per entry, in the record's order, whatever the order given.
        SetCase{"two_entries", {"print-compressed=ESC W", "print-init=ESC $ 5"}, "",
                {"\x1b$\x05", "\x0c", "\x1bW", "\x12", " 7", " 0", "N", "Y"},
                {"zrconfig: print-init: ESC $ is missing the rest of its parameters (1 byte)",
                 "zrconfig: print-compressed: ESC W is missing its parameter (1 byte)"}},
        SetCase{"pcl_without_its_final_letter", {"printer=pcl", "print-compressed=ESC \"&k2\""}, "",
                {"\x1b" "E", "\x0c", "\x1b&k2", "\x1b&k0S", " 7", " 0", "N", "Y"},
                {"zrconfig: print-compressed: ESC &k2 is missing its final letter (1 byte)"}},
        // The language the print helper is told to read the jobs in.
        SetCase{"language_of_the_setting", {"print-normal=ESC \"(\""}, "pcl",
                {"\x1b@", "\x0c", "\x0f", "\x1b(", " 7", " 0", "N", "Y"},
                {"zrconfig: print-normal: ESC ( is missing its value and final letter"}},
        SetCase{"language_by_the_codes", {"print-normal=ESC \"(\""}, "",
                {"\x1b@", "\x0c", "\x0f", "\x1b(", " 7", " 0", "N", "Y"},
                {"zrconfig: print-normal: ESC ( is missing its command letter and length (3 bytes)"}},
        SetCase{"codes_that_work", {"print-normal=ESC ! 1", "print-tof=ESC \"C\" 66 FF"}, "",
                {"\x1b@", "\x1b" "C\x42\x0c", "\x0f", "\x1b!\x01", " 7", " 0", "N", "Y"}, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Only what the command sets is checked: an entry already stored is --print's to name.
TEST_F(CodeCheck, SetNamesOnlyTheEntriesItSets) {
    // print-tof and print-normal hold the zeros here and are not assigned, so a line about either
    // would fail the test.
    writeBytes(driveB() / "ZR.CNF", configFileOf(kWithZeros));
    const Ran ran = run({"--set", "B", "color1=3", "print-init=ESC"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(linesOf(ran.err), std::vector<std::string>{"zrconfig: print-init: ESC is missing its command (1 byte)"});
}

// color1=9 alone refuses the whole command: the incomplete print-normal is not stored either, so
// only the colour is named and the file keeps its bytes.
TEST_F(CodeCheck, SetThatIsRefusedNamesNoCode) {
    writeBytes(driveB() / "ZR.CNF", configFileOf(kEscp));
    const Ran ran = run({"--set", "B", "print-normal=ESC !", "color1=9"});
    EXPECT_EQ(ran.status, 65);
    EXPECT_EQ(linesOf(ran.err), std::vector<std::string>{"zrconfig: color1=9: a colour is one digit from 0 to 7"});
    EXPECT_EQ(readBytes(driveB() / "ZR.CNF"), configFileOf(kEscp));
}

// --print ----------------------------------------------------------------------------

TEST_F(CodeCheck, PrintShowsWhatReachesThePrinterAndWhyAZeroDoesNot) {
    writeBytes(driveB() / "ZR.CNF", configFileOf(kWithZeros));
    const Ran ran = run({"--print", "B"});
    EXPECT_EQ(ran.status, 0);
    // Stored 27 67 0 11 comes out as 27 67 11 and 27 33 0 as 27 33: what is shown is what was
    // read, not the bytes in the file.
    EXPECT_EQ(ran.out,
              "print-init=27 64\nprint-tof=27 67 11\nprint-compressed=27 33 4\nprint-normal=27 33\n"
              "color1=7\ncolor2=0\ncolor-on=N\nbrand-pc=Y\n");
    EXPECT_EQ(linesOf(ran.err), (std::vector<std::string>{kTopOfFormLine, kNormalLine}));
}

TEST_F(CodeCheck, PrintOfSomeEntriesNamesOnlyThose) {
    writeBytes(driveB() / "ZR.CNF", configFileOf(kWithZeros));
    const Ran ran = run({"--print", "--names", "B", "print-normal", "color1", "print-init"});
    EXPECT_EQ(ran.status, 0);
    // The values follow the order of the arguments, not that of the record.
    EXPECT_EQ(ran.out, "print-normal=ESC !\ncolor1=7\nprint-init=ESC @\n");
    // print-tof also has a 0 in the file but was not asked for, so it is not named.
    EXPECT_EQ(linesOf(ran.err), std::vector<std::string>{kNormalLine});
}

}  // namespace
}  // namespace zr::e2e
