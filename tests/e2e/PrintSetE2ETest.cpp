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

const Entries kDefaults = {"", "\x0c", "", "", " 7", " 0", "N", "Y"};
const Entries kStored = {"\x1b\x40", "\x0c", "\x1b\x0f", "\x12", " 3", " 1", "Y", "N"};
const char* const kStoredLines =
    "print-init=27 64\nprint-tof=12\nprint-compressed=27 15\nprint-normal=18\n"
    "color1=3\ncolor2=1\ncolor-on=Y\nbrand-pc=N\n";
const char* const kDefaultLines =
    "print-init=\nprint-tof=12\nprint-compressed=\nprint-normal=\ncolor1=7\ncolor2=0\ncolor-on=N\nbrand-pc=Y\n";

class CommandOnDrives : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("ZRCONFIG_BINARY"), nullptr) << "ZRCONFIG_BINARY is not set";
        std::string pattern = (fs::temp_directory_path() / "zr-command-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const fs::path& directory : {driveB(), driveC(), home()}) fs::create_directories(directory);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    fs::path driveB() const { return root / "b"; }
    fs::path driveC() const { return root / "c"; }
    fs::path home() const { return root / "home"; }

    Ran run(std::vector<std::string> arguments, fs::path standardOutput = {}) const {
        return runZrconfig({.arguments = std::move(arguments),
                            .directory = home(),
                            .environment = {{"ZR_DRIVE_B", driveB().string()}, {"ZR_DRIVE_C", driveC().string()}},
                            .standardOutput = std::move(standardOutput)});
    }

    fs::path root;
};

// --print ------------------------------------------------------------------------

struct PrintCase {
    const char* name;
    const char* fileName;  // on drive B; nullptr: none
    std::string content;
    std::string drive;     // as given on the command line
    int status;
    std::string out;
    const char* errorCode;  // in the one line on standard error; nullptr: nothing there
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class Print : public CommandOnDrives, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(Print, ShowsTheEntriesOrTheDefaults) {
    const PrintCase& c = GetParam();
    if (c.fileName) writeBytes(driveB() / c.fileName, c.content);
    const Ran ran = run({"--print", c.drive});
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.out, c.out);
    if (!c.errorCode) {
        EXPECT_EQ(ran.err, "");
    } else {
        ASSERT_EQ(linesOf(ran.err).size(), 1u) << ran.err;
        EXPECT_EQ(ran.err.rfind("zrconfig: cannot read B:ZR.CNF in " + driveB().string() + ": " + c.errorCode, 0), 0u)
            << ran.err;
    }
    // Printing never changes the drive.
    if (c.fileName) {
        EXPECT_EQ(readBytes(driveB() / c.fileName), c.content);
    }
    EXPECT_EQ(namesIn(driveB()).size(), c.fileName ? 1u : 0u);
}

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

TEST_F(CommandOnDrives, PrintReadsAnUnmappedDriveInTheCurrentDirectory) {
    writeBytes(home() / "ZR.CNF", configFileOf(kStored));
    const Ran ran = run({"--print=a"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, kStoredLines);
}

TEST_F(CommandOnDrives, PrintOfAMissingDirectoryIsADriveNotReady) {
    fs::remove(driveB());
    const Ran ran = run({"--print", "B"});
    EXPECT_EQ(ran.status, 66);
    EXPECT_EQ(ran.out, kDefaultLines);
    EXPECT_NE(ran.err.find("error 71 (Disk not Ready)"), std::string::npos) << ran.err;
}

TEST_F(CommandOnDrives, OutputThatCannotBeWrittenIsAnError) {
    writeBytes(driveB() / "ZR.CNF", configFileOf(kStored));
    const Ran ran = run({"--print", "B"}, "/dev/full");
    EXPECT_EQ(ran.status, 74);
    EXPECT_EQ(ran.err, "zrconfig: cannot write to standard output\n");
}

// --set: one value, by the rules of its field ---------------------------------------

struct ValueCase {
    const char* name;
    std::string assignment;
    std::optional<std::pair<int, std::string>> stored;  // entry and its new bytes; nothing: refused
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SetValue : public CommandOnDrives, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SetValue, ChangesOneEntryOrNothing) {
    const ValueCase& c = GetParam();
    const std::string before = configFileOf(kStored);
    writeBytes(driveB() / "ZR.CNF", before);
    const Ran ran = run({"--set", "B", c.assignment});
    EXPECT_EQ(ran.out, "");
    const std::string name = c.assignment.substr(0, c.assignment.find('='));
    if (c.stored) {
        Entries expected = kStored;
        expected[static_cast<std::size_t>(c.stored->first - 1)] = c.stored->second;
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(configFileOf(expected)));
    } else {
        EXPECT_EQ(ran.status, 65);
        ASSERT_EQ(linesOf(ran.err).size(), 1u) << ran.err;
        EXPECT_EQ(ran.err.rfind("zrconfig: ", 0), 0u) << ran.err;
        EXPECT_NE(ran.err.find(name), std::string::npos) << ran.err;
        EXPECT_EQ(readBytes(driveB() / "ZR.CNF"), before);
    }
    EXPECT_EQ(namesIn(driveB()), std::vector<std::string>{"ZR.CNF"});  // no replacement left behind
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SetValue,
    ::testing::Values(
        ValueCase{"codes", "print-init=27 64", {{1, "\x1b\x40"}}},
        ValueCase{"no_codes", "print-tof=", {{2, ""}}},
        ValueCase{"blanks_around_and_between", "print-compressed=  27   15 ", {{3, "\x1b\x0f"}}},
        ValueCase{"ten_and_thirteen_dropped", "print-normal=10 18 13", {{4, "\x12"}}},
        ValueCase{"number_rules", "print-init=&H1B 12.4 -0.4 9.5 255", {{1, std::string("\x1b\x0c\x00\xff", 4)}}},
        ValueCase{"field_full", "print-init=1 2 3 4 5 6 7 8 9 11 12", {{1, "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c"}}},
        ValueCase{"letters_read_as_zero", "print-tof=ESC", {{2, std::string(1, '\0')}}},
        ValueCase{"code_256", "print-init=27 256", {}},
        ValueCase{"code_minus_1", "print-init=-1", {}},
        ValueCase{"code_40000", "print-tof=40000", {}},
        ValueCase{"exponent_beyond_38", "print-tof=0E39", {}},
        ValueCase{"longer_than_the_field", "print-tof=1 2 3 4 5 6 7", {}},
        ValueCase{"tab_between_codes", "print-init=27\t64", {}},
        ValueCase{"colour", "color1=5", {{5, " 5"}}},
        ValueCase{"colour_0", "color2=0", {{6, " 0"}}},
        ValueCase{"colour_7", "color2=7", {{6, " 7"}}},
        ValueCase{"colour_8", "color1=8", {}},
        ValueCase{"colour_letter", "color1=a", {}},
        ValueCase{"colour_empty", "color2=", {}},
        ValueCase{"colour_two_digits", "color1=07", {}},
        ValueCase{"colour_with_blank", "color1= 3", {}},
        ValueCase{"yes_lower_case", "color-on=n", {{7, "N"}}},
        ValueCase{"no_upper_case", "brand-pc=Y", {{8, "Y"}}},
        ValueCase{"answer_word", "brand-pc=yes", {}},
        ValueCase{"answer_empty", "color-on=", {}},
        ValueCase{"unknown_name", "colour1=3", {}},
        ValueCase{"name_in_upper_case", "COLOR1=3", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --set: the whole command ---------------------------------------------------------

TEST_F(CommandOnDrives, SetProvisionsANewDataDiskWithoutStartingTheMainProgram) {
    // A main program that leaves a mark when it runs.
    const fs::path mark = root / "ran";
    writeBytes(home() / "ZR.EXE", "#!/bin/sh\ntouch '" + mark.string() + "'\n");
    fs::permissions(home() / "ZR.EXE", fs::perms::owner_all);
    const Ran ran = run({"--set", "b", "print-init=27 64", "color1=3", "color-on=y", "brand-pc=y"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out + ran.err, "");
    // The bytes of the session in the README.
    const std::string expected = configFileOf({"\x1b\x40", "\x0c", "", "", " 3", " 0", "Y", "Y"});
    EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(expected));
    EXPECT_EQ(namesIn(driveB()), std::vector<std::string>{"ZR.CNF"});
    EXPECT_FALSE(fs::exists(mark));
}

TEST_F(CommandOnDrives, SetTakesTheLastValueOfANameGivenTwice) {
    const Ran ran = run({"--set", "--", "B", "color1=1", "color2=2", "color1=5"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(hexOf(readBytes(driveB() / "ZR.CNF")), hexOf(configFileOf({"", "\x0c", "", "", " 5", " 2", "N", "Y"})));
}

TEST_F(CommandOnDrives, SetWritesNothingWhenAnyValueIsBad) {
    const Ran ran = run({"--set=B", "color1=3", "color2=9", "print-tof=300", "brand-pc=N"});
    EXPECT_EQ(ran.status, 65);
    const std::vector<std::string> lines = linesOf(ran.err);
    ASSERT_EQ(lines.size(), 2u) << ran.err;  // each bad value named
    EXPECT_EQ(lines[0], "zrconfig: color2='9': a colour is one digit from 0 to 7");
    EXPECT_EQ(lines[1], "zrconfig: print-tof='300': every code must be a number from 0 to 255");
    EXPECT_TRUE(namesIn(driveB()).empty());
}

TEST_F(CommandOnDrives, SetReplacesAFileThatCannotBeReadAndSaysSo) {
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
    EXPECT_EQ(lines.back(), "zrconfig: B:ZR.CNF in " + driveB().string() + " was not saved: error 71 (Disk not Ready)");
    EXPECT_FALSE(fs::exists(driveB()));
}

// A file-size limit (ulimit -f) makes the write fail as a full disk, reported as
// such; the old file stays.
TEST_F(CommandOnDrives, SetUnderAFileSizeLimitReportsADiskFullAndKeepsTheOldFile) {
    const std::string old = configFileOf({"", "\x0c", "", "", " 7", " 0", "N", "Y"});
    writeBytes(driveB() / "ZR.CNF", old);
    const Ran ran = runZrconfig({.arguments = {"--set", "B", "color2=4"},
                                 .directory = home(),
                                 .environment = {{"ZR_DRIVE_B", driveB().string()}},
                                 .fileSizeLimit = 64});
    EXPECT_EQ(ran.status, 74);
    const std::vector<std::string> lines = linesOf(ran.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "zrconfig: B:ZR.CNF in " + driveB().string() + " was not saved: error 61 (Disk full)");
    EXPECT_EQ(readBytes(driveB() / "ZR.CNF"), old);
    EXPECT_EQ(namesIn(driveB()), std::vector<std::string>{"ZR.CNF"});
}

// What --print shows, --set takes back: a configuration copied from one disk to
// another through the command line is the same file.
TEST_F(CommandOnDrives, PrintedLinesSetTheSameFileOnAnotherDrive) {
    const std::string original = configFileOf({"\x1b\x40\x1b\x78\x01", "\x0c", "\x0f", "\x12", " 6", " 2", "Y", "N"});
    writeBytes(driveB() / "ZR.CNF", original);
    const Ran printed = run({"--print", "B"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::vector<std::string> arguments{"--set", "C"};
    for (const std::string& line : linesOf(printed.out)) arguments.push_back(line);
    const Ran set = run(arguments);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(hexOf(readBytes(driveC() / "ZR.CNF")), hexOf(original));
}

}  // namespace
}  // namespace zr::e2e
