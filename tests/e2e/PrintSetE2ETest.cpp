// --print and --set on real directories: the file as its bytes, the lines printed,
// the status and the messages, with drive B and C mapped to scratch directories and
// the current directory a third one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/e2e/CommandRun.h"
#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

// The eight entries in the order the file holds them: the four printer codes, the two colours,
// then the two answers. A colour is stored as a blank and its digit, so 7 is " 7". These are also
// the values a new file starts from in the --set tests below.
const Entries kDefaults = {"", "\x0c", "", "", " 7", " 0", "N", "Y"};
// Differs from kDefaults in every entry but print-tof, which is 12 in both, so a run that wrongly
// fell back to the defaults shows up in nearly every line.
const Entries kStored = {"\x1b\x40", "\x0c", "\x1b\x0f", "\x12", " 3", " 1", "Y", "N"};
// kStored as --print writes it: code entries become decimal numbers, so the bytes 1B 40 read 27
// 64, and a colour loses its leading blank, so " 3" reads 3. Change it together with kStored.
const char* const kStoredLines =
    "print-init=27 64\nprint-tof=12\nprint-compressed=27 15\nprint-normal=18\n"
    "color1=3\ncolor2=1\ncolor-on=Y\nbrand-pc=N\n";
// Expected for a saved file that holds the defaults and also when the file cannot be read. Only
// the status and standard error tell those two apart.
const char* const kDefaultLines =
    "print-init=\nprint-tof=12\nprint-compressed=\nprint-normal=\ncolor1=7\ncolor2=0\ncolor-on=N\nbrand-pc=Y\n";

// Gives each test its own tree with drive B, drive C and a current directory, all empty at the
// start. A test that needs a ZR.CNF writes it first, so tests share no files and may run in any
// order.
class CommandOnDrives : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // without a binary or a scratch directory.
        ASSERT_NE(std::getenv("ZRCONFIG_BINARY"), nullptr) << "ZRCONFIG_BINARY is not set";
        std::string pattern = (fs::temp_directory_path() / "zr-command-XXXXXX").string();
        // mkdtemp overwrites the six X in place, which is why the pattern is a writable string.
        // root is set only after it succeeds.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const fs::path& directory : {driveB(), driveC(), home()}) fs::create_directories(directory);
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        // TearDown also runs when SetUp failed early. An empty root then means that no directory
        // was made and there is nothing to remove.
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    fs::path driveB() const { return root / "b"; }
    fs::path driveC() const { return root / "c"; }
    fs::path home() const { return root / "home"; }

    // Runs the utility in home() with B and C mapped through the environment. Drive A is not
    // mapped here, which PrintReadsAnUnmappedDriveInTheCurrentDirectory depends on. standardOutput
    // names a file to write to in place of the captured output; a test that sets it checks the
    // status and standard error.
    Ran run(std::vector<std::string> arguments, fs::path standardOutput = {}) const {
        return runZrconfig({.arguments = std::move(arguments),
                            .directory = home(),
                            .environment = {{"ZR_DRIVE_B", driveB().string()}, {"ZR_DRIVE_C", driveC().string()}},
                            .standardOutput = std::move(standardOutput)});
    }

    // Stays empty until SetUp has made the directory; TearDown relies on that.
    fs::path root;
};

// --print ------------------------------------------------------------------------

struct PrintCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its list.
    const char* name;
    const char* fileName;  // on drive B; nullptr: none
    // Written byte for byte, and ignored when fileName is nullptr.
    std::string content;
    std::string drive;     // as given on the command line
    int status;
    std::string out;
    // The text that must follow the directory and colon in the message. Anything after it on the
    // line is not compared.
    const char* errorCode;  // in the one line on standard error; nullptr: nothing there
};
// googletest finds this by argument-dependent lookup and prints the case's name in a failure.
// Without it, the output would be the raw bytes of the struct.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface and not TestWithParam because CommandOnDrives already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class Print : public CommandOnDrives, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(Print, ShowsTheEntriesOrTheDefaults) {
    const PrintCase& c = GetParam();
    // With no file name the drive stays an empty directory, which is the File not found case.
    if (c.fileName) writeBytes(driveB() / c.fileName, c.content);
    const Ran ran = run({"--print", c.drive});
    EXPECT_EQ(ran.status, c.status);
    // Checked for failed reads too: the defaults still go to standard output while the error goes
    // to standard error, and the two must not mix.
    EXPECT_EQ(ran.out, c.out);
    if (!c.errorCode) {
        EXPECT_EQ(ran.err, "");
    } else {
        ASSERT_EQ(linesOf(ran.err).size(), 1u) << ran.err;
        // rfind with position 0 matches only at the start, so this is a test for a prefix. The
        // message says ZR.CNF in capitals whatever the file is called on disk.
        EXPECT_EQ(ran.err.rfind("zrconfig: cannot read B:ZR.CNF in " + driveB().string() + ": " + c.errorCode, 0), 0u)
            << ran.err;
    }
    // Printing never changes the drive.
    if (c.fileName) {
        EXPECT_EQ(readBytes(driveB() / c.fileName), c.content);
    }
    // One name if the case planted a file, otherwise none: a read that finds no file must not
    // create one.
    EXPECT_EQ(namesIn(driveB()).size(), c.fileName ? 1u : 0u);
}

// The second row finds zr.cnf for the drive written as "b:". In the odd-bytes row, code entries
// print each byte as a number, while colours and answers print as text with control bytes escaped;
// a backslash becomes \x5C too, so it cannot be taken for the start of an escape. The file with
// five lines ends before the eighth entry, which makes it error 62 and prints all the defaults,
// not the entries that were read.
INSTANTIATE_TEST_SUITE_P(
    Commands, Print,
    ::testing::Values(
        PrintCase{"stored_file", "ZR.CNF", configFileOf(kStored), "B", 0, kStoredLines, nullptr},
        PrintCase{"lower_case_drive_and_name", "zr.cnf", configFileOf(kStored), "b:", 0, kStoredLines, nullptr},
        PrintCase{"defaults_as_saved", "ZR.CNF", configFileOf(kDefaults), "B", 0, kDefaultLines, nullptr},
        // A file another program wrote: every byte shows, each entry on its line.
        PrintCase{"odd_bytes_stay_on_their_line", "ZR.CNF",
                  configFileOf({"\x0a\x0d\xff", "", "", "", "7", "\x0a\x0d", "yes\\", "\x7f"}), "B", 0,
                  "print-init=10 13 255\nprint-tof=\nprint-compressed=\nprint-normal=\ncolor1=7\n"
                  "color2=\\x0A\\x0D\ncolor-on=yes\\x5C\nbrand-pc=\\x7F\n",
                  nullptr},
        PrintCase{"no_file", nullptr, "", "B", 66, kDefaultLines, "error 53 (File not found)"},
        PrintCase{"five_lines", "ZR.CNF", "\r\n\x0c\r\n\r\n\r\n 3\r\n\x1a", "B", 66, kDefaultLines,
                  "error 62 (Input past end)"},
        PrintCase{"empty_file", "ZR.CNF", "", "B", 66, kDefaultLines, "error 62 (Input past end)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The drive is joined to the option with an equals sign and given in lower case; both forms must
// reach the same file.
TEST_F(CommandOnDrives, PrintReadsAnUnmappedDriveInTheCurrentDirectory) {
    writeBytes(home() / "ZR.CNF", configFileOf(kStored));
    const Ran ran = run({"--print=a"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, kStoredLines);
}

// The directory itself is gone, which is error 71. A directory that exists without the file is
// error 53, as in the no_file row.
TEST_F(CommandOnDrives, PrintOfAMissingDirectoryIsADriveNotReady) {
    fs::remove(driveB());
    const Ran ran = run({"--print", "B"});
    EXPECT_EQ(ran.status, 66);
    EXPECT_EQ(ran.out, kDefaultLines);
    EXPECT_NE(ran.err.find("error 71 (Disk not Ready)"), std::string::npos) << ran.err;
}

TEST_F(CommandOnDrives, OutputThatCannotBeWrittenIsAnError) {
    writeBytes(driveB() / "ZR.CNF", configFileOf(kStored));
    // Every write to /dev/full fails with ENOSPC. The file was read without trouble, so the status
    // 74 comes from the output alone; a run that ignored failed writes would end with 0.
    const Ran ran = run({"--print", "B"}, "/dev/full");
    EXPECT_EQ(ran.status, 74);
    EXPECT_EQ(ran.err, "zrconfig: cannot write to standard output\n");
}

// --print --names and --print NAME...: the codes by name, only the entries asked for.
struct PrintLinesCase {
    const char* name;
    // The whole command line, because the rows also vary where --names and the drive stand.
    std::vector<std::string> arguments;
    std::string out;
};
void PrintTo(const PrintLinesCase& c, std::ostream* os) { *os << c.name; }

class PrintLines : public CommandOnDrives, public ::testing::WithParamInterface<PrintLinesCase> {};

TEST_P(PrintLines, ShowTheEntriesAsAsked) {
    // The 255 after DC2 has no control name and must appear as a number even with --names. The
    // first entry is an escape followed by printable characters, which --names joins into one
    // quoted text.
    writeBytes(driveB() / "ZR.CNF", configFileOf({"\x1b(s16.67H", "\x0c", "\x1b\x0f", "\x12\xff", " 3", " 1", "Y", "N"}));
    const Ran ran = run(GetParam().arguments);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.out, GetParam().out);
}

// The second row asks for color2 before print-init, the reverse of the file's order, and gets them
// as asked. The third puts --names ahead of --print, so the order of the options does not matter.
INSTANTIATE_TEST_SUITE_P(
    Commands, PrintLines,
    ::testing::Values(
        PrintLinesCase{"names", {"--print", "--names", "B"},
                       "print-init=ESC \"(s16.67H\"\nprint-tof=FF\nprint-compressed=ESC SI\nprint-normal=DC2 255\n"
                       "color1=3\ncolor2=1\ncolor-on=Y\nbrand-pc=N\n"},
        PrintLinesCase{"entries_in_the_order_asked", {"--print", "B", "color2", "print-init"},
                       "color2=1\nprint-init=27 40 115 49 54 46 54 55 72\n"},
        PrintLinesCase{"one_entry_by_name", {"--names", "--print=b", "print-compressed"}, "print-compressed=ESC SI\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// color1 is a valid name and comes first, yet standard output stays empty: the names are checked
// before any line is printed. A wrong name here is status 64, while --set answers an unknown name
// with 65.
TEST_F(CommandOnDrives, PrintOfAWordThatIsNoEntryIsAWrongCall) {
    writeBytes(driveB() / "ZR.CNF", configFileOf(kStored));
    const Ran ran = run({"--print", "B", "color1", "colour2"});
    EXPECT_EQ(ran.status, 64);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(linesOf(ran.err).front(),
              "zrconfig: colour2: not a setting name (the names are print-init, print-tof, print-compressed, "
              "print-normal, color1, color2, color-on, brand-pc)");
}

// --set: one value, exactly what it says or nothing -----------------------------------

struct ValueCase {
    const char* name;
    std::string assignment;
    // The entry number counts from 1 to 8 and the bytes are those in the file, so color1=5 is
    // entry 5 with " 5".
    std::optional<std::pair<int, std::string>> stored;  // entry and its new bytes; nothing: refused
    const char* says = "";                              // refused: what the message names
    // Compared with the whole of standard error, so it includes the line end. says is only looked
    // for within the message.
    const char* warning = "";                           // stored: the line on standard error, if any
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SetValue : public CommandOnDrives, public ::testing::WithParamInterface<ValueCase> {};

// Starts each case from kStored. An accepted value must change its own entry and leave the other
// seven as they were; a refused one must leave the file byte for byte the same.
TEST_P(SetValue, ChangesOneEntryOrNothing) {
    const ValueCase& c = GetParam();
    const std::string before = configFileOf(kStored);
    writeBytes(driveB() / "ZR.CNF", before);
    const Ran ran = run({"--set", "B", c.assignment});
    EXPECT_EQ(ran.out, "");
    // The part before the equals sign, which a refusal has to mention so that the user knows which
    // argument was meant.
    const std::string name = c.assignment.substr(0, c.assignment.find('='));
    if (c.stored) {
        Entries expected = kStored;
        // Entries count from 1 and the array from 0: entry 5, color1, is expected[4].
        expected[static_cast<std::size_t>(c.stored->first - 1)] = c.stored->second;
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, c.warning);
        // Compared as hexadecimal so that a failure shows control bytes in a readable form.
        EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(configFileOf(expected)));
    } else {
        // 65 stands for a value or name that --set does not accept, apart from 74 for a file that
        // could not be saved.
        EXPECT_EQ(ran.status, 65);
        ASSERT_EQ(linesOf(ran.err).size(), 1u) << ran.err;
        EXPECT_EQ(ran.err.rfind("zrconfig: ", 0), 0u) << ran.err;
        EXPECT_NE(ran.err.find(name), std::string::npos) << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_EQ(readBytes(driveB() / "ZR.CNF"), before);
    }
    EXPECT_EQ(namesIn(driveB()), std::vector<std::string>{"ZR.CNF"});  // no replacement left behind
}

// Number forms mix freely: &H1B, 0x40, 27.0 and 255 store 27, 64, 27 and 255, while 12.4 is
// refused, not rounded. Limits count codes, not words: ESC and twelve quoted letters make 13, one
// more than print-init holds. 0E39 is zero in value but is refused for its exponent. Codes 0, 10,
// 13 and 26 are refused by number or name. Colours are strict, so 07 and a blank before the 3 both
// fail, although the file itself stores a blank before the digit.
INSTANTIATE_TEST_SUITE_P(
    Commands, SetValue,
    ::testing::Values(
        ValueCase{"codes", "print-init=27 64", {{1, "\x1b\x40"}}},
        ValueCase{"no_codes", "print-tof=", {{2, ""}}},
        ValueCase{"blanks_and_commas_around_and_between", "print-compressed=  27 ,  15 ", {{3, "\x1b\x0f"}}},
        ValueCase{"number_forms", "print-init=&H1B 0x40 27.0 255", {{1, "\x1b\x40\x1b\xff"}}},
        ValueCase{"names_as_manuals_write_them", "print-init=ESC @", {{1, "\x1b\x40"}}},
        ValueCase{"quoted_characters", "print-compressed=ESC \"&k2S\"", {{3, "\x1b&k2S"}}},
        ValueCase{"caret_form", "print-normal=^R", {{4, "\x12"}}},
        // Stored, and named as a code that cannot work: the printer takes the byte
        // that follows as the command.
        ValueCase{"word_ESC_is_27", "print-tof=ESC", {{2, "\x1b"}}, "",
                  "zrconfig: print-tof: ESC is missing its command (1 byte)\n"},
        ValueCase{"init_holds_12", "print-init=1 2 3 4 5 6 7 8 9 11 12 14",
                  {{1, "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c\x0e"}}},
        ValueCase{"init_holds_no_13", "print-init=ESC 'abcdefghijkl'", {}, "that makes 13 codes; the entry holds at most 12"},
        ValueCase{"top_of_form_holds_no_7", "print-tof=1 2 3 4 5 6 7", {}, "that makes 7 codes; the entry holds at most 6"},
        ValueCase{"end_of_file_26", "print-tof=26", {}, "26 is code 26, which marks the end of ZR.CNF"},
        ValueCase{"line_end_10", "print-normal=10 18", {}, "10 is code 10, which ends a line"},
        ValueCase{"line_end_CR", "print-normal=18 CR", {}, "CR is code 13, which ends a line"},
        ValueCase{"zero_never_reaches_the_printer", "print-init=27 107 0", {}, "0 is code 0, which is skipped"},
        ValueCase{"word_that_is_no_name", "print-tof=ESCAPE", {}, "ESCAPE is not a code: write a number"},
        ValueCase{"hexadecimal_without_0x", "print-init=1B 40", {}, "1B is not a code"},
        ValueCase{"fraction", "print-init=12.4", {}, "12.4 is not a whole number"},
        ValueCase{"manual_without_quotes", "print-init=ESC ( s 16.67 H", {}, "as in ESC \"(s16.67H\""},
        ValueCase{"quote_not_closed", "print-init=ESC \"&k2S", {}, "'\"&k2S' has no closing quote"},
        ValueCase{"code_256", "print-init=27 256", {}, "256 is out of range"},
        ValueCase{"code_minus_1", "print-init=-1", {}, "-1 is out of range"},
        ValueCase{"code_40000", "print-tof=40000", {}, "40000 is out of range"},
        ValueCase{"exponent_beyond_38", "print-tof=0E39", {}, "0E39 is out of range"},
        ValueCase{"tab_between_codes", "print-init=27\t64", {}, "27\\x0964 is not a code"},
        ValueCase{"colour", "color1=5", {{5, " 5"}}},
        ValueCase{"colour_0", "color2=0", {{6, " 0"}}},
        ValueCase{"colour_7", "color2=7", {{6, " 7"}}},
        ValueCase{"colour_8", "color1=8", {}},
        ValueCase{"colour_letter", "color1=a", {}, "a colour is one digit from 0 to 7"},
        ValueCase{"colour_empty", "color2=", {}},
        ValueCase{"colour_two_digits", "color1=07", {}},
        ValueCase{"colour_with_blank", "color1= 3", {}},
        ValueCase{"yes_lower_case", "color-on=n", {{7, "N"}}},
        ValueCase{"no_upper_case", "brand-pc=Y", {{8, "Y"}}},
        ValueCase{"answer_word", "brand-pc=yes", {}},
        ValueCase{"answer_empty", "color-on=", {}},
        ValueCase{"unknown_name", "colour1=3", {}, "colour1: not a setting name"},
        ValueCase{"preset_unknown", "printer=hp", {}, "not a printer name (the printers are escp, proprinter, pcl, none)"},
        ValueCase{"name_in_upper_case", "COLOR1=3", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --set: the whole command ---------------------------------------------------------

TEST_F(CommandOnDrives, SetProvisionsANewDataDiskWithoutStartingTheMainProgram) {
    // A main program that leaves a mark when it runs.
    const fs::path mark = root / "ran";
    writeBytes(home() / "ZR.EXE", "#!/bin/sh\ntouch '" + mark.string() + "'\n");
    // The execute permission matters: without it the script could not run at all, and the missing
    // mark would prove nothing.
    fs::permissions(home() / "ZR.EXE", fs::perms::owner_all);
    const Ran ran = run({"--set", "b", "print-init=27 64", "color1=3", "color-on=y", "brand-pc=y"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    // Joined, so that one check covers both streams. A drive with no file yet is no error for
    // --set, unlike a file that cannot be read.
    EXPECT_EQ(ran.out + ran.err, "");
    // The bytes of the session in the README.
    const std::string expected = configFileOf({"\x1b\x40", "\x0c", "", "", " 3", " 0", "Y", "Y"});
    // print-tof and color2 were not given and come from the defaults, 12 and 0.
    EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(expected));
    EXPECT_EQ(namesIn(driveB()), std::vector<std::string>{"ZR.CNF"});
    EXPECT_FALSE(fs::exists(mark));
}

TEST_F(CommandOnDrives, SetTakesTheLastValueOfANameGivenTwice) {
    // The later color1=5 replaces color1=1, and color2=2 between them still counts. The "--" ahead
    // of the drive must be accepted and not be taken for the drive.
    const Ran ran = run({"--set", "--", "B", "color1=1", "color2=2", "color1=5"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(configFileOf({"", "\x0c", "", "", " 5", " 2", "N", "Y"})));
}

// Two good values surround two bad ones. All arguments are checked before anything is saved, so
// each bad one gets its line, in the order given, and the good ones are dropped as well.
TEST_F(CommandOnDrives, SetWritesNothingWhenAnyValueIsBad) {
    const Ran ran = run({"--set=B", "color1=3", "color2=9", "print-tof=300", "brand-pc=N"});
    EXPECT_EQ(ran.status, 65);
    const std::vector<std::string> lines = linesOf(ran.err);
    ASSERT_EQ(lines.size(), 2u) << ran.err;  // each bad value named
    EXPECT_EQ(lines[0], "zrconfig: color2=9: a colour is one digit from 0 to 7");
    EXPECT_EQ(lines[1], "zrconfig: print-tof=300: 300 is out of range: a code is a whole number from 0 to 255");
    // The drive had no file, so none may appear, not even one with the defaults.
    EXPECT_TRUE(namesIn(driveB()).empty());
}

TEST_F(CommandOnDrives, SetReplacesAFileThatCannotBeReadAndSaysSo) {
    // Two lines and the end mark, too short for eight entries. --print ends with 66 on such a
    // file; --set reports the same error 62 but goes on and ends with 0.
    writeBytes(driveB() / "zr.cnf", "\r\n\r\n\x1a");
    const Ran ran = run({"--set", "B", "color2=4"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "zrconfig: cannot read B:ZR.CNF in " + driveB().string() +
                           ": error 62 (Input past end); starting from the defaults\n");
    // Replaced under the name it had.
    EXPECT_EQ(namesIn(driveB()), std::vector<std::string>{"zr.cnf"});
    EXPECT_EQ(hexOf(readBytes(driveB() / "zr.cnf")), hexOf(configFileOf({"", "\x0c", "", "", " 7", " 4", "N", "Y"})));
}

TEST_F(CommandOnDrives, SetOnAMissingDirectoryIsNotSaved) {
    fs::remove(driveB());
    const Ran ran = run({"--set", "B", "color2=4"});
    EXPECT_EQ(ran.status, 74);
    const std::vector<std::string> lines = linesOf(ran.err);
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, since a line about reading may come before the one about
    // saving.
    EXPECT_EQ(lines.back(), "zrconfig: B:ZR.CNF in " + driveB().string() +
                               " was not saved: error 71 (Disk not Ready): no directory " + driveB().string());
    // The missing directory must not be created by the attempt to save.
    EXPECT_FALSE(fs::exists(driveB()));
}

// A file-size limit (ulimit -f) makes the write fail as a full disk, reported as
// such; the old file stays.
TEST_F(CommandOnDrives, SetUnderAFileSizeLimitReportsADiskFullAndKeepsTheOldFile) {
    const std::string old = configFileOf({"", "\x0c", "", "", " 7", " 0", "N", "Y"});
    writeBytes(driveB() / "ZR.CNF", old);
    // Calls runZrconfig directly because run() has no parameter for the limit. The old file is
    // written by the test itself beforehand, so only the utility's own write meets the limit.
    const Ran ran = runZrconfig({.arguments = {"--set", "B", "color2=4"},
                                 .directory = home(),
                                 .environment = {{"ZR_DRIVE_B", driveB().string()}},
                                 .fileSizeLimit = 64});
    EXPECT_EQ(ran.status, 74);
    const std::vector<std::string> lines = linesOf(ran.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "zrconfig: B:ZR.CNF in " + driveB().string() + " was not saved: error 61 (Disk full): file too large");
    EXPECT_EQ(readBytes(driveB() / "ZR.CNF"), old);
    // A replacement that was only partly written must not stay on the drive.
    EXPECT_EQ(namesIn(driveB()), std::vector<std::string>{"ZR.CNF"});
}

// What --print shows, --set takes back: a configuration copied from one disk to
// another through the command line is the same file.
TEST_F(CommandOnDrives, PrintedLinesSetTheSameFileOnAnotherDrive) {
    // Apart from print-tof, each entry differs from the defaults, so a line lost on the way to
    // drive C would leave a default there and fail the comparison.
    const std::string original = configFileOf({"\x1b\x40\x1b\x78\x01", "\x0c", "\x0f", "\x12", " 6", " 2", "Y", "N"});
    writeBytes(driveB() / "ZR.CNF", original);
    const Ran printed = run({"--print", "B"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::vector<std::string> arguments{"--set", "C"};
    // Each printed line has the form NAME=VALUE and goes over as one argument, blanks included:
    // "print-init=27 64 27 120 1" is a single element.
    for (const std::string& line : linesOf(printed.out)) arguments.push_back(line);
    const Ran set = run(arguments);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(hexOf(readBytes(driveC() / "ZR.CNF")), hexOf(original));
}

// --printers and printer=NAME -------------------------------------------------------

TEST_F(CommandOnDrives, PrintersListsEachPresetWithItsCodesByName) {
    const Ran ran = run({"--printers"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.out,
              "escp        print-init=ESC @  print-tof=FF  print-compressed=SI  print-normal=DC2\n"
              "proprinter  print-init=  print-tof=FF  print-compressed=SI  print-normal=DC2\n"
              "pcl         print-init=ESC E  print-tof=FF  print-compressed=ESC \"&k2S\"  print-normal=ESC \"&k0S\"\n"
              "none        print-init=  print-tof=FF  print-compressed=  print-normal=\n");
}

// A preset and single entries in one call: each takes effect where it stands, the
// later over the earlier; the other entries keep their stored values.
struct PresetCase {
    const char* name;
    std::vector<std::string> assignments;
    // All eight entries expected afterwards, not just the four a preset sets.
    Entries stored;
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class SetPreset : public CommandOnDrives, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(SetPreset, SetsTheFourCodesWhereItStands) {
    // Starting from kStored shows both sides: colours and answers stay 3, 1, Y and N, and codes
    // already stored are cleared where the preset has none, as "none" does with 27 64.
    writeBytes(driveB() / "ZR.CNF", configFileOf(kStored));
    std::vector<std::string> arguments{"--set", "B"};
    for (const std::string& assignment : GetParam().assignments) arguments.push_back(assignment);
    const Ran ran = run(arguments);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out + ran.err, "");
    EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(configFileOf(GetParam().stored)));
}

// "\x1b" "E" is split because E is a hexadecimal digit and would otherwise be read as part of the
// escape. In entry_after_preset_wins, pcl first sets print-init to ESC E, then the entry replaces
// it and is not added to it, so its own ESC E appears once. With the order reversed, "none" clears
// the codes that print-init had just set.
INSTANTIATE_TEST_SUITE_P(
    Commands, SetPreset,
    ::testing::Values(
        PresetCase{"escp", {"printer=escp"}, {"\x1b@", "\x0c", "\x0f", "\x12", " 3", " 1", "Y", "N"}},
        PresetCase{"proprinter", {"printer=proprinter"}, {"", "\x0c", "\x0f", "\x12", " 3", " 1", "Y", "N"}},
        PresetCase{"pcl", {"printer=pcl"}, {"\x1b" "E", "\x0c", "\x1b&k2S", "\x1b&k0S", " 3", " 1", "Y", "N"}},
        PresetCase{"none", {"printer=none"}, {"", "\x0c", "", "", " 3", " 1", "Y", "N"}},
        PresetCase{"entry_after_preset_wins", {"printer=pcl", "print-init=ESC E ESC \"&l1O\"", "color1=5"},
                   {"\x1b" "E\x1b&l1O", "\x0c", "\x1b&k2S", "\x1b&k0S", " 5", " 1", "Y", "N"}},
        PresetCase{"preset_after_entry_wins", {"print-init=27 64 27 120 1", "printer=none"},
                   {"", "\x0c", "", "", " 3", " 1", "Y", "N"}},
        PresetCase{"later_preset_wins", {"printer=escp", "printer=pcl"},
                   {"\x1b" "E", "\x0c", "\x1b&k2S", "\x1b&k0S", " 3", " 1", "Y", "N"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The round trip: codes set on drive B, printed by name and set from those lines on
// drive C give the same file, for every preset and for codes of every kind.
struct RoundTripCase {
    const char* name;
    std::vector<std::string> assignments;  // what drive B is set with
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class NamesRoundTrip : public CommandOnDrives, public ::testing::WithParamInterface<RoundTripCase> {};

// Holds no expected bytes of its own: drive C is compared with drive B. What a preset stores is
// checked in SetPreset, so this test covers only that names and quotes are read back as they were
// printed.
TEST_P(NamesRoundTrip, GivesTheSameFileOnAnotherDrive) {
    std::vector<std::string> setB{"--set", "B"};
    for (const std::string& assignment : GetParam().assignments) setB.push_back(assignment);
    const Ran set = run(setB);
    ASSERT_EQ(set.status, 0) << set.err;
    const Ran printed = run({"--print", "--names", "B"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::vector<std::string> setC{"--set", "C"};
    // Quotes belong to the value and are passed on as printed, as in print-compressed=ESC "&k2S".
    for (const std::string& line : linesOf(printed.out)) setC.push_back(line);
    const Ran copied = run(setC);
    EXPECT_EQ(copied.status, 0) << copied.err << printed.out;
    // The printed lines go into the failure message, since they show which name or quote was read
    // back differently.
    EXPECT_EQ(hexOf(readBytes(driveC() / "ZR.CNF")), hexOf(readBytes(driveB() / "ZR.CNF"))) << printed.out;
}

// The pair 34 39 puts both kinds of quote side by side, so one quoted text cannot simply enclose
// them. The last row runs through the codes 1 to 31 and 127, leaving out 10, 13 and 26, which
// --set refuses.
INSTANTIATE_TEST_SUITE_P(
    Commands, NamesRoundTrip,
    ::testing::Values(
        RoundTripCase{"escp", {"printer=escp"}},
        RoundTripCase{"proprinter", {"printer=proprinter"}},
        RoundTripCase{"pcl", {"printer=pcl", "color-on=Y"}},
        RoundTripCase{"none", {"printer=none", "color1=0", "brand-pc=n"}},
        // Every entry full: 12, 6, 10 and 10 codes.
        RoundTripCase{"entries_full",
                      {"print-init=27 40 115 49 54 46 54 55 72 27 38 108", "print-tof=12 12 12 12 12 12",
                       "print-compressed=27 15 27 77 1 2 3 4 5 6", "print-normal=18 27 80 127 128 200 254 255 9 11"}},
        // Digits, blanks, both quotes, a comma and a backslash among the characters.
        RoundTripCase{"characters_that_need_quotes",
                      {"print-init=27 50 32 32 34 39 44 92 65", "print-tof=32", "print-compressed=27 34 39 34",
                       "print-normal=44 39 44"}},
        RoundTripCase{"every_control_name", {"print-init=1 2 3 4 5 6 7 8 9 11 12 14", "print-tof=15 16 17 18 19 20",
                                             "print-compressed=21 22 23 24 25 27 28 29 30 31", "print-normal=127 1"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// What --set stores by name, the screen shows as the decimal codes it is.
TEST_F(CommandOnDrives, APresetShowsOnTheScreenAsDecimalCodes) {
    ZR_REQUIRE_TMUX();
    const Ran set = run({"--set", "B", "printer=pcl"});
    ASSERT_EQ(set.status, 0) << set.err;
    ConfigRun::Options options;
    // The screen run gets its drive B through its options, so the bytes saved by --set are handed
    // over here.
    options.driveBFile = readBytes(driveB() / "ZR.CNF");
    ConfigRun screen(options);
    ASSERT_TRUE(screen.start()) << screen.lastError();
    ASSERT_TRUE(screen.chooseDrive("b")) << screen.session().dump();
    // Waiting for field 1 makes sure the file is loaded and drawn before the rows are read.
    ASSERT_TRUE(screen.atField(1)) << screen.session().dump();
    const std::vector<std::string> rows = screen.session().screen();
    // rows counts from 0, so rows[4] is the fifth row of the screen. ESC E appears as 27 and 69;
    // only the first 20 columns are compared, the part that holds these codes.
    EXPECT_EQ(rows[4].substr(0, 20), "PRINT INIT = 27  69 ") << screen.session().dump();
    EXPECT_EQ(rows[5], "PRINT TOF  = 12") << screen.session().dump();
    // Both entries share one row. ESC "&k2S" is 27 38 107 50 83, and print-normal differs only in
    // the digit: 48 for 0 in place of 50 for 2.
    EXPECT_EQ(rows[6], "PRINT COMPRESSED = 27  38  107  50  83  PRINT NORMAL = 27  38  107  48  83")
        << screen.session().dump();
    // Escape leaves without saving, and waiting for the exit lets the run end before its session
    // goes away.
    screen.session().sendKeys({"Escape"});
    EXPECT_TRUE(screen.session().waitForExit(10s).has_value()) << screen.session().dump();
}

}  // namespace
}  // namespace zr::e2e
