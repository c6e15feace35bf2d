// The command line as a script meets it: help and version on standard output, and
// every wrong call refused with one line of reason and the synopsis on standard
// error and status 64. None of these runs has a terminal, so each status also shows
// that the terminal was never asked for (without one the run on the screen ends
// with status 1).
#include <gtest/gtest.h>

#include "tests/e2e/CommandRun.h"

namespace zr::e2e {
namespace {

std::string synopsis() {
    return "Usage: zrconfig\n"
           "       zrconfig --print [--names] DRIVE [NAME...]\n"
           "       zrconfig --set DRIVE NAME=VALUE...\n"
           "       zrconfig --printers\n"
           "       zrconfig --render FILE.prn [-o FILE.pdf]\n"
           "       zrconfig --test-print DRIVE\n"
           "       zrconfig --help | --version\n";
}

struct InfoCase {
    const char* name;
    std::vector<std::string> arguments;
    bool help;  // else the version
};
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class Information : public ::testing::TestWithParam<InfoCase> {};

TEST_P(Information, GoesToStandardOutputWithStatus0) {
    const Ran ran = runZrconfig({.arguments = GetParam().arguments});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    if (GetParam().help) {
        EXPECT_EQ(ran.out.rfind(synopsis() + "\n", 0), 0u) << ran.out;
        for (const char* name : {"print-init", "print-tof", "print-compressed", "print-normal", "color1", "color2",
                                 "color-on", "brand-pc", "printer", "--names", "--printers", "--render", "-o FILE.pdf",
                                 "--test-print", "--", "ZR_DRIVE_A"})
            EXPECT_NE(ran.out.find(name), std::string::npos) << name;
        for (const std::string& line : linesOf(ran.out)) EXPECT_LE(line.size(), 80u) << line;
    } else {
        EXPECT_EQ(ran.out.rfind(std::string("zrconfig ") + ZR_PROJECT_VERSION + "\nCopyright (C) ", 0), 0u) << ran.out;
        EXPECT_NE(ran.out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"), std::string::npos) << ran.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, Information,
    ::testing::Values(InfoCase{"help", {"--help"}, true}, InfoCase{"short_help", {"-h"}, true},
                      InfoCase{"help_after_a_command", {"--set", "B", "color1=3", "--help"}, true},
                      InfoCase{"help_before_anything_bad", {"-h", "--bogus", "E"}, true},
                      InfoCase{"version", {"--version"}, false},
                      InfoCase{"version_after_an_operand", {"B", "--version"}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* reason;
};
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageError : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, GivesTheReasonAndTheSynopsisWithStatus64) {
    const Ran ran = runZrconfig({.arguments = GetParam().arguments});
    EXPECT_EQ(ran.status, 64);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, std::string("zrconfig: ") + GetParam().reason + "\n" + synopsis());
}

INSTANTIATE_TEST_SUITE_P(
    Options, UsageError,
    ::testing::Values(
        UsageCase{"unknown_option", {"--bogus"}, "--bogus: unknown option"},
        UsageCase{"unknown_short_option", {"-x"}, "-x: unknown option"},
        UsageCase{"unknown_before_help", {"--prnt", "B", "--help"}, "--prnt: unknown option"},
        UsageCase{"operand_without_command", {"B"}, "B: unexpected operand"},
        UsageCase{"help_after_end_of_options", {"--", "--help"}, "--help: unexpected operand"},
        UsageCase{"print_without_drive", {"--print"}, "--print needs a DRIVE (A to D)"},
        UsageCase{"drive_beyond_D", {"--print", "E"}, "E: not a drive letter (A to D)"},
        UsageCase{"drive_of_two_letters", {"--print", "BC"}, "BC: not a drive letter (A to D)"},
        UsageCase{"drive_with_path", {"--print", "B:ZR.CNF"}, "B:ZR.CNF: not a drive letter (A to D)"},
        UsageCase{"empty_drive_with_option", {"--print="}, "'': not a drive letter (A to D)"},
        UsageCase{"print_with_two_drives", {"--print", "B", "C"},
                  "C: not a setting name (the names are print-init, print-tof, print-compressed, print-normal, color1, "
                  "color2, color-on, brand-pc)"},
        UsageCase{"names_without_print", {"--names", "--set", "B", "color1=3"}, "--names goes with --print only"},
        UsageCase{"printers_with_an_operand", {"--printers", "escp"}, "escp: unexpected operand"},
        UsageCase{"set_without_assignment", {"--set", "B"}, "--set needs at least one NAME=VALUE"},
        UsageCase{"set_with_bare_name", {"--set", "B", "color1=3", "color2"}, "color2: not NAME=VALUE"},
        UsageCase{"print_and_set", {"--print", "B", "--set", "C", "color1=3"}, "--print and --set cannot be combined"},
        UsageCase{"set_twice", {"--set", "B", "--set", "C", "color1=3"}, "--set given twice"},
        UsageCase{"render_without_file", {"--render", "-o", "job.pdf"}, "--render needs a FILE (a print job)"},
        UsageCase{"output_without_render", {"--test-print", "B", "-o", "page.pdf"}, "-o goes with --render only"},
        UsageCase{"test_print_beyond_D", {"--test-print", "E"}, "E: not a drive letter (A to D)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::e2e
