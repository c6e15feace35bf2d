// The command line as parseOptions reads it: the command each call names, with its
// drive and assignments, or the reason it is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Help.h"
#include "cli/Options.h"
#include "config/Entries.h"
#include "config/PrinterPresets.h"

namespace zr::test {
namespace {

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandKind kind;
    char drive = 0;
    std::vector<Assignment> assignments = {};
    std::string failure = {};
    std::vector<int> entries = {};
    bool names = false;
    std::string job = {};
    std::string output = {};
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class ParseOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ParseOptions, NamesTheCommandOrTheProblem) {
    const OptionCase& c = GetParam();
    const Command command = parseOptions(c.arguments);
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.drive, c.drive);
    EXPECT_EQ(command.assignments, c.assignments);
    EXPECT_EQ(command.failure, c.failure);
    EXPECT_EQ(command.entries, c.entries);
    EXPECT_EQ(command.names, c.names);
    EXPECT_EQ(command.job, c.job);
    EXPECT_EQ(command.output, c.output);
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
        OptionCase{"unknown_before_help", {"--bogus", "--help"}, kUsage, 0, {}, "--bogus: unknown option"},
        OptionCase{"help_takes_no_value", {"--help=B"}, kUsage, 0, {}, "--help=B: unknown option"},
        OptionCase{"lone_dash_is_an_operand", {"-"}, kUsage, 0, {}, "-: unexpected operand"},
        OptionCase{"print", {"--print", "B"}, CommandKind::Print, 'B'},
        OptionCase{"print_lower_case_with_colon", {"--print", "c:"}, CommandKind::Print, 'C'},
        OptionCase{"print_drive_with_option", {"--print=d"}, CommandKind::Print, 'D'},
        OptionCase{"print_drive_first", {"A", "--print"}, CommandKind::Print, 'A'},
        OptionCase{"print_after_end_of_options", {"--print", "--", "B"}, CommandKind::Print, 'B'},
        OptionCase{"print_drive_E", {"--print", "E"}, kUsage, 0, {}, "E: not a drive letter (A to D)"},
        OptionCase{"print_drive_colon_only", {"--print", ":"}, kUsage, 0, {}, ":: not a drive letter (A to D)"},
        OptionCase{"print_drive_and_name", {"--print", "B:X"}, kUsage, 0, {}, "B:X: not a drive letter (A to D)"},
        OptionCase{"print_empty_drive_with_option", {"--print="}, kUsage, 0, {}, "'': not a drive letter (A to D)"},
        OptionCase{"print_no_drive", {"--print"}, kUsage, 0, {}, "--print needs a DRIVE (A to D)"},
        OptionCase{"print_entries_in_the_order_given", {"--print=B", "color2", "print-init"}, CommandKind::Print, 'B',
                   {}, {}, {6, 1}},
        OptionCase{"print_names", {"--names", "--print", "B", "print-tof"}, CommandKind::Print, 'B', {}, {}, {2}, true},
        OptionCase{"print_names_after_the_drive", {"--print", "B", "--names"}, CommandKind::Print, 'B', {}, {}, {}, true},
        OptionCase{"print_a_word_that_is_no_entry", {"--print=B", "C"}, kUsage, 0, {},
                   "C: not a setting name (the names are print-init, print-tof, print-compressed, print-normal, "
                   "color1, color2, color-on, brand-pc)"},
        OptionCase{"print_preset_is_no_entry", {"--print", "B", "printer"}, kUsage, 0, {},
                   "printer: not a setting name (the names are print-init, print-tof, print-compressed, print-normal, "
                   "color1, color2, color-on, brand-pc)"},
        OptionCase{"names_twice", {"--print", "B", "--names", "--names"}, kUsage, 0, {}, "--names given twice"},
        OptionCase{"names_without_print", {"--names"}, kUsage, 0, {}, "--names goes with --print only"},
        OptionCase{"names_with_set", {"--set", "B", "color1=3", "--names"}, kUsage, 0, {}, "--names goes with --print only"},
        OptionCase{"printers", {"--printers"}, CommandKind::Printers},
        OptionCase{"printers_takes_no_operand", {"--printers", "B"}, kUsage, 0, {}, "B: unexpected operand"},
        OptionCase{"printers_and_print", {"--printers", "--print", "B"}, kUsage, 0, {},
                   "--printers and --print cannot be combined"},
        OptionCase{"print_twice", {"--print", "B", "--print"}, kUsage, 0, {}, "--print given twice"},
        OptionCase{"set", {"--set", "b", "color1=3", "print-init=27 64"}, CommandKind::Set, 'B',
                   {{"color1", "3"}, {"print-init", "27 64"}}},
        OptionCase{"set_splits_at_the_first_equals", {"--set=A", "color-on==Y"}, CommandKind::Set, 'A',
                   {{"color-on", "=Y"}}},
        OptionCase{"set_empty_value", {"--set", "A", "print-tof="}, CommandKind::Set, 'A', {{"print-tof", ""}}},
        OptionCase{"set_value_like_an_option", {"--set", "A", "--", "-x=1"}, CommandKind::Set, 'A', {{"-x", "1"}}},
        OptionCase{"set_no_assignment", {"--set", "A"}, kUsage, 0, {}, "--set needs at least one NAME=VALUE"},
        OptionCase{"set_no_drive", {"--set"}, kUsage, 0, {}, "--set needs a DRIVE (A to D)"},
        OptionCase{"set_bare_name", {"--set", "A", "color1"}, kUsage, 0, {}, "color1: not NAME=VALUE"},
        OptionCase{"set_then_print", {"--set", "A", "color1=3", "--print"}, kUsage, 0, {},
                   "--set and --print cannot be combined"},
        OptionCase{.name = "render", .arguments = {"--render", "job.prn"}, .kind = CommandKind::Render, .job = "job.prn"},
        OptionCase{.name = "render_output_first",
                   .arguments = {"-o", "out.pdf", "--render", "job.prn"},
                   .kind = CommandKind::Render,
                   .job = "job.prn",
                   .output = "out.pdf"},
        OptionCase{.name = "render_job_with_option",
                   .arguments = {"--render=job.prn", "-o", "out.pdf"},
                   .kind = CommandKind::Render,
                   .job = "job.prn",
                   .output = "out.pdf"},
        OptionCase{.name = "render_output_like_an_option",
                   .arguments = {"--render", "job.prn", "-o", "--help"},
                   .kind = CommandKind::Render,
                   .job = "job.prn",
                   .output = "--help"},
        OptionCase{.name = "render_job_like_an_option",
                   .arguments = {"--render", "--", "-job.prn"},
                   .kind = CommandKind::Render,
                   .job = "-job.prn"},
        OptionCase{"render_no_job", {"--render"}, kUsage, 0, {}, "--render needs a FILE (a print job)"},
        OptionCase{"render_two_jobs", {"--render", "a.prn", "b.prn"}, kUsage, 0, {}, "b.prn: unexpected operand"},
        OptionCase{"output_missing", {"--render", "job.prn", "-o"}, kUsage, 0, {}, "-o needs a FILE (the PDF)"},
        OptionCase{"output_empty", {"--render", "job.prn", "-o", ""}, kUsage, 0, {}, "-o needs a FILE (the PDF)"},
        OptionCase{"output_twice", {"--render", "job.prn", "-o", "a.pdf", "-o", "b.pdf"}, kUsage, 0, {},
                   "-o given twice"},
        OptionCase{"output_without_render", {"-o", "out.pdf"}, kUsage, 0, {}, "-o goes with --render only"},
        OptionCase{"output_after_end_of_options", {"--render", "job.prn", "--", "-o", "out.pdf"}, kUsage, 0, {},
                   "-o: unexpected operand"},
        OptionCase{"test_print", {"--test-print", "b:"}, CommandKind::TestPrint, 'B'},
        OptionCase{"test_print_no_drive", {"--test-print"}, kUsage, 0, {}, "--test-print needs a DRIVE (A to D)"},
        OptionCase{"test_print_two_drives", {"--test-print", "B", "C"}, kUsage, 0, {}, "C: unexpected operand"},
        OptionCase{"test_print_and_render", {"--test-print", "B", "--render", "job.prn"}, kUsage, 0, {},
                   "--test-print and --render cannot be combined"},
        OptionCase{"operand_alone", {"B"}, kUsage, 0, {}, "B: unexpected operand"},
        OptionCase{"option_after_end_of_options", {"--", "--help"}, kUsage, 0, {}, "--help: unexpected operand"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The help names every entry the way --print and --set take it, and every preset.
TEST(HelpText, NamesEveryEntry) {
    const std::string help = helpText(Host::Posix);
    for (const Entry& entry : kEntries) EXPECT_NE(help.find(entry.optionName), std::string::npos) << entry.optionName;
    for (const PrinterPreset& preset : kPrinterPresets) EXPECT_NE(help.find(preset.name), std::string::npos) << preset.name;
    EXPECT_EQ(help.rfind(usageText(Host::Posix), 0), 0u) << "the help starts with the synopsis";
}

// The help names the settings of printing from DOS and the status after DOSBox.
TEST(HelpText, NamesThePrintSettingsAndTheStatusAfterDosBox) {
    const std::string help = helpText(Host::Posix);
    for (const char* word : {"ZR_PRINT_DIR", "ZR_PRINTER ", "ZR_PRINT_RAW", "ZR_PAPER", "ZR_PRINTER_LANGUAGE",
                             "XDG_STATE_HOME", "dosbox.log", "ZR.EXE's exit code", "125"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace zr::test
