// The command line as parseOptions reads it: the command each call names, with its
// drive and assignments, or the reason it is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Options.h"
#include "config/Entries.h"

namespace zr::test {
namespace {

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandKind kind;
    char drive = 0;
    std::vector<Assignment> assignments = {};
    std::string problem = {};
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class ParseOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ParseOptions, NamesTheCommandOrTheProblem) {
    const OptionCase& c = GetParam();
    const Command command = parseOptions(c.arguments);
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.drive, c.drive);
    EXPECT_EQ(command.assignments, c.assignments);
    EXPECT_EQ(command.problem, c.problem);
}

constexpr CommandKind kUsage = CommandKind::UsageError;

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParseOptions,
    ::testing::Values(
        OptionCase{"nothing", {}, CommandKind::Interactive},
        OptionCase{"help", {"--help"}, CommandKind::Help},
        OptionCase{"help_short", {"-h"}, CommandKind::Help},
        OptionCase{"version", {"--version"}, CommandKind::Version},
        OptionCase{"help_ends_the_look", {"--print", "B", "--help", "--bogus"}, CommandKind::Help},
        OptionCase{"unknown_before_help", {"--bogus", "--help"}, kUsage, 0, {}, "unknown option '--bogus'"},
        OptionCase{"help_takes_no_value", {"--help=B"}, kUsage, 0, {}, "unknown option '--help=B'"},
        OptionCase{"lone_dash_is_an_operand", {"-"}, kUsage, 0, {}, "unexpected operand '-'"},
        OptionCase{"print", {"--print", "B"}, CommandKind::Print, 'B'},
        OptionCase{"print_lower_case_with_colon", {"--print", "c:"}, CommandKind::Print, 'C'},
        OptionCase{"print_drive_with_option", {"--print=d"}, CommandKind::Print, 'D'},
        OptionCase{"print_drive_first", {"A", "--print"}, CommandKind::Print, 'A'},
        OptionCase{"print_after_end_of_options", {"--print", "--", "B"}, CommandKind::Print, 'B'},
        OptionCase{"print_drive_E", {"--print", "E"}, kUsage, 0, {}, "'E' is no drive letter A to D"},
        OptionCase{"print_drive_colon_only", {"--print", ":"}, kUsage, 0, {}, "':' is no drive letter A to D"},
        OptionCase{"print_drive_and_name", {"--print", "B:X"}, kUsage, 0, {}, "'B:X' is no drive letter A to D"},
        OptionCase{"print_empty_drive_with_option", {"--print="}, kUsage, 0, {}, "'' is no drive letter A to D"},
        OptionCase{"print_no_drive", {"--print"}, kUsage, 0, {}, "--print needs a DRIVE (A to D)"},
        OptionCase{"print_two_drives", {"--print=B", "C"}, kUsage, 0, {}, "unexpected operand 'C'"},
        OptionCase{"print_twice", {"--print", "B", "--print"}, kUsage, 0, {}, "--print given twice"},
        OptionCase{"set", {"--set", "b", "color1=3", "print-init=27 64"}, CommandKind::Set, 'B',
                   {{"color1", "3"}, {"print-init", "27 64"}}},
        OptionCase{"set_splits_at_the_first_equals", {"--set=A", "color-on==Y"}, CommandKind::Set, 'A',
                   {{"color-on", "=Y"}}},
        OptionCase{"set_empty_value", {"--set", "A", "print-tof="}, CommandKind::Set, 'A', {{"print-tof", ""}}},
        OptionCase{"set_value_like_an_option", {"--set", "A", "--", "-x=1"}, CommandKind::Set, 'A', {{"-x", "1"}}},
        OptionCase{"set_no_assignment", {"--set", "A"}, kUsage, 0, {}, "--set needs at least one NAME=VALUE"},
        OptionCase{"set_no_drive", {"--set"}, kUsage, 0, {}, "--set needs a DRIVE (A to D)"},
        OptionCase{"set_bare_name", {"--set", "A", "color1"}, kUsage, 0, {}, "'color1' is no NAME=VALUE"},
        OptionCase{"set_then_print", {"--set", "A", "color1=3", "--print"}, kUsage, 0, {},
                   "--set and --print cannot be combined"},
        OptionCase{"operand_alone", {"B"}, kUsage, 0, {}, "unexpected operand 'B'"},
        OptionCase{"option_after_end_of_options", {"--", "--help"}, kUsage, 0, {}, "unexpected operand '--help'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The help names every entry the way --print and --set take it.
TEST(HelpText, NamesEveryEntry) {
    const std::string help = helpText();
    for (const Entry& entry : kEntries) EXPECT_NE(help.find(entry.optionName), std::string::npos) << entry.optionName;
    EXPECT_EQ(help.rfind(usageText(), 0), 0u) << "the help starts with the synopsis";
}

// The help names the settings of printing from DOS and the status after DOSBox.
TEST(HelpText, NamesThePrintSettingsAndTheStatusAfterDosBox) {
    const std::string help = helpText();
    for (const char* word : {"ZR_PRINT_DIR", "ZR_PRINTER ", "ZR_PRINT_RAW", "ZR_PAPER", "ZR_PRINTER_LANGUAGE",
                             "XDG_STATE_HOME", "dosbox.log", "ZR.EXE's exit code", "125"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace zr::test
