#include "cli/Options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/EntryOptions.h"
#include "config/Entries.h"
#include "cli/Environment.h"
#include "text/AsciiCase.h"
#include "text/MessageText.h"

#if !defined(ZR_VERSION) || !defined(ZR_COPYRIGHT)
#error "ZR_VERSION, the project version, and ZR_COPYRIGHT, the line of LICENSE, come from the build"
#endif

namespace zr {

namespace {

constexpr const char* kUsage =
    "Usage: zrconfig\n"
    "       zrconfig --print [--names] DRIVE [NAME...]\n"
    "       zrconfig --set DRIVE NAME=VALUE...\n"
    "       zrconfig --printers\n"
    "       zrconfig --render FILE.prn [-o FILE.pdf]\n"
    "       zrconfig --test-print DRIVE\n"
    "       zrconfig --help | --version\n";

constexpr const char* kHelpIntro =
    "\n"
    "Without options: asks for the data drive, shows ZR.CNF from it on one 80x25\n"
    "screen, saves the values typed in and starts ZR.EXE. ZR.EXE is the finance\n"
    "package's own main program and does not come with zrconfig: where it is not\n"
    "in the current directory, the run ends with status 2 or 6, its normal end.\n"
    "\n"
    "  --print DRIVE [NAME...]\n"
    "                   print DRIVE:ZR.CNF as NAME=VALUE lines, all eight or the\n"
    "                   NAMEs given; when it cannot be read, print the defaults\n"
    "                   (exit status 66)\n"
    "  --names          with --print: printer codes by name (ESC @), not as numbers\n"
    "  --set DRIVE NAME=VALUE...\n"
    "                   change the named entries of DRIVE:ZR.CNF (of the defaults\n"
    "                   when there is none) and save it; ZR.EXE is not started\n"
    "  --printers       list the printers for printer=, with their codes\n"
    "  --render FILE.prn [-o FILE.pdf]\n"
    "                   make the PDF of a print job again, beside it or as -o says\n"
    "  --test-print DRIVE\n"
    "                   print a test page of the printer codes of DRIVE:ZR.CNF (the\n"
    "                   defaults when it cannot be read, exit status 66): a job in\n"
    "                   the print directory, its PDF, sent on where ZR_PRINTER names\n"
    "                   a CUPS queue\n"
    "  -h, --help       show this help\n"
    "  --version        show the version\n"
    "  --               end of the options\n"
    "\n"
    "DRIVE is a letter A to D; ZR_DRIVE_A to ZR_DRIVE_D name the directory each one\n"
    "stands for (the current directory when unset).\n"
    "\n"
    "NAMEs and their VALUEs:\n";

// After the names and limits of the printer-code entries (codeEntriesHelp).
constexpr const char* kHelpValues =
    "                   blanks or commas, each a number 0 to 255 (27, &H1B, 0x1B), a\n"
    "                   control name (ESC, FF) or ^ and a character (^[), one\n"
    "                   character other than a digit (@), or characters in quotes:\n"
    "                   'print-compressed=ESC \"&k2S\"'; 0, 10, 13 and 26 are refused\n"
    "  printer          escp, proprinter, pcl or none: all four printer codes\n"
    "  color1, color2   one digit 0 to 7\n"
    "  color-on, brand-pc\n"
    "                   Y or N\n"
    "A NAME given twice takes its last VALUE, printer= and the codes included.\n"
    "\n"
    "A DOS ZR.EXE runs in DOSBox (dosbox on PATH, or ZR_DOS_EMULATOR) while zrconfig\n"
    "waits, its screen and keys in this terminal, no display needed (Ctrl+] then q\n"
    "leaves it; a program that draws graphics or reads the keyboard's port needs\n"
    "ZR_DOS_SCREEN=window: DOSBox's own window). The drives' directories are DOSBox's\n"
    "drives, and what ZR.EXE prints becomes print jobs with PDFs in the print\n"
    "directory, sent to the printer ZR_PRINTER names. DOSBox is not needed for\n"
    "anything else.\n"
    "\n"
    "Environment:\n";

constexpr const char* kHelpEnd =
    "\n"
    "Exit status of a run on the screen: 0 left at the drive prompt; 1 not in a\n"
    "terminal; 2 left without saving, no ZR.EXE; 3 not saved (the failure was\n"
    "shown); 4 ZR.EXE could not be started; 5 a failure with no handler; 6 saved,\n"
    "no ZR.EXE. 2 and 6 are the normal ends where there is no ZR.EXE. A ZR.EXE that\n"
    "takes zrconfig's place ends with its own status; after DOSBox, the status is\n"
    "ZR.EXE's exit code, 128+n after signal n (130 also after Ctrl+] q), 125 when\n"
    "DOSBox failed, did not answer or ended before ZR.EXE (a ZR.EXE that returns\n"
    "125: told by the last lines).\n"
    "Exit status of the options: 0 done; 64 wrong usage; 65 a bad NAME or VALUE,\n"
    "nothing saved, or a FILE that is not a print job; 66 --print or --test-print\n"
    "took the defaults; 69 the printer did not take the job; 70 the print helper\n"
    "failed; 72 printing is not installed (the print helper or its font is\n"
    "missing); 74 not saved, or output (a print job, a PDF) not written.\n"
    "\n"
    "More in the manual page, zrconfig(1) (man zrconfig), and in README.md of the\n"
    "sources.\n";

// An argument as a message names it: escaped already, so that a line end in it
// does not start a line of its own, and in quotes where it is not one word.
std::string shown(const std::string& text) { return shownWord(escapeControls(text)); }

// The operands of a command: the value given with the option ("--print=B") first,
// then the arguments that are no options, in order. A rule fills the command from
// them, or gives the one-line reason why it cannot.
using Operands = std::vector<std::string>;
using OperandRule = std::optional<std::string> (*)(std::string_view option, const Operands& operands, Command& command);

// One option that names a command.
struct CommandOption {
    std::string_view name;   // "--print"
    std::string_view alias;  // "-h"; empty for none
    CommandKind kind;
    OperandRule operands;   // nullptr: acts where it stands and takes nothing
};

std::optional<std::string> noOperands(std::string_view, const Operands& operands, Command&) {
    if (!operands.empty()) return shown(operands.front()) + ": unexpected operand";
    return std::nullopt;
}

// A drive letter A to D in either case, with or without its colon.
std::optional<char> driveLetter(const std::string& text) {
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[1] != ':')) return std::nullopt;
    const char letter = ascii::upper(text[0]);
    if (letter < 'A' || letter > 'D') return std::nullopt;
    return letter;
}

// The first operand is the drive.
std::optional<std::string> takeDrive(std::string_view option, const Operands& operands, Command& command) {
    if (operands.empty()) return std::string(option) + " needs a DRIVE (A to D)";
    const std::optional<char> drive = driveLetter(operands.front());
    if (!drive) return shown(operands.front()) + ": not a drive letter (A to D)";
    command.drive = *drive;
    return std::nullopt;
}

// The drive, then the names of the entries to print.
std::optional<std::string> driveAndEntries(std::string_view option, const Operands& operands, Command& command) {
    if (auto problem = takeDrive(option, operands, command)) return problem;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const int entry = entryNamed(operands[i]);
        if (entry == 0) return shown(operands[i]) + ": not a setting name (the names are " + entryOptionNames() + ")";
        command.entries.push_back(entry);
    }
    return std::nullopt;
}

// The drive and nothing after it.
std::optional<std::string> driveOnly(std::string_view option, const Operands& operands, Command& command) {
    if (auto problem = takeDrive(option, operands, command)) return problem;
    if (operands.size() > 1) return shown(operands[1]) + ": unexpected operand";
    return std::nullopt;
}

// One job file.
std::optional<std::string> oneJob(std::string_view option, const Operands& operands, Command& command) {
    if (operands.empty()) return std::string(option) + " needs a FILE (a print job)";
    if (operands.size() > 1) return shown(operands[1]) + ": unexpected operand";
    command.job = operands.front();
    return std::nullopt;
}

std::optional<std::string> driveAndAssignments(std::string_view option, const Operands& operands, Command& command) {
    if (auto problem = takeDrive(option, operands, command)) return problem;
    if (operands.size() == 1) return std::string(option) + " needs at least one NAME=VALUE";
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::string& operand = operands[i];
        const auto equals = operand.find('=');
        if (equals == std::string::npos) return shown(operand) + ": not NAME=VALUE";
        command.assignments.push_back({operand.substr(0, equals), operand.substr(equals + 1)});
    }
    return std::nullopt;
}

constexpr CommandOption kCommandOptions[] = {
    {"--help", "-h", CommandKind::Help, nullptr},
    {"--version", "", CommandKind::Version, nullptr},
    {"--print", "", CommandKind::Print, driveAndEntries},
    {"--set", "", CommandKind::Set, driveAndAssignments},
    {"--printers", "", CommandKind::Printers, noOperands},
    {"--render", "", CommandKind::Render, oneJob},
    {"--test-print", "", CommandKind::TestPrint, driveOnly},
};

// One option that changes how a command works: a flag, or one that takes the
// argument after it as its value.
struct ModifierOption {
    std::string_view name;        // "--names", "-o"
    CommandKind command;          // the one command it goes with
    bool Command::*flag;          // what it sets; nullptr for one with a value
    std::string Command::*value;  // where its value goes; nullptr for a flag
    std::string_view valueName;   // "FILE", in the message when it is missing
};

constexpr ModifierOption kModifierOptions[] = {
    {"--names", CommandKind::Print, &Command::names, nullptr, ""},
    {"-o", CommandKind::Render, nullptr, &Command::output, "FILE (the PDF)"},
};

struct GivenModifier {
    const ModifierOption* option;
    std::string value;
};

const ModifierOption* findModifier(const std::string& argument) {
    for (const ModifierOption& modifier : kModifierOptions)
        if (argument == modifier.name) return &modifier;
    return nullptr;
}

const CommandOption& commandRow(CommandKind kind) {
    for (const CommandOption& option : kCommandOptions)
        if (option.kind == kind) return option;
    return kCommandOptions[0];
}

// The row an option names, with the value given after its "=" where there is one.
const CommandOption* findOption(const std::string& argument, std::optional<std::string>& value) {
    for (const CommandOption& option : kCommandOptions) {
        if (argument == option.name || (!option.alias.empty() && argument == option.alias)) return &option;
        // Only a command that takes operands takes one with its name.
        if (option.operands && argument.size() > option.name.size() && argument.starts_with(option.name) &&
            argument[option.name.size()] == '=') {
            value = argument.substr(option.name.size() + 1);
            return &option;
        }
    }
    return nullptr;
}

Command ofKind(CommandKind kind) {
    Command command;
    command.kind = kind;
    return command;
}

Command usageError(std::string problem) {
    Command command = ofKind(CommandKind::UsageError);
    command.failure = std::move(problem);
    return command;
}

// The names of the printer-code entries and the most codes each holds, from the
// entry table: "  print-init, print-tof, ..." and "printer codes, at most 12, 6, ...".
std::string codeEntriesHelp() {
    std::vector<const Entry*> codes;
    for (const Entry& entry : kEntries)
        if (entry.kind == EntryKind::PrinterCodes) codes.push_back(&entry);
    std::string names = " ";
    std::string most;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        names += (i == 0 ? " " : ", ") + std::string(codes[i]->optionName);
        most += (i == 0 ? "" : i + 1 == codes.size() ? " and " : ", ") + std::to_string(codes[i]->mostBytes);
    }
    return names + "\n                   printer codes, at most " + most + " of them, separated by\n";
}

}  // namespace

Command parseOptions(const std::vector<std::string>& arguments) {
    const CommandOption* chosen = nullptr;
    std::vector<GivenModifier> modifiers;
    Operands operands;
    std::optional<std::string> valueWithOption;
    bool optionsEnded = false;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::string& argument = *next;
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (const ModifierOption* modifier = findModifier(argument)) {
            for (const GivenModifier& given : modifiers)
                if (given.option == modifier) return usageError(std::string(modifier->name) + " given twice");
            GivenModifier given{modifier, {}};
            if (modifier->value) {
                // The argument after it is its value, whatever it looks like.
                if (next + 1 == arguments.end() || (next + 1)->empty())
                    return usageError(std::string(modifier->name) + " needs a " + std::string(modifier->valueName));
                given.value = *++next;
            }
            modifiers.push_back(std::move(given));
            continue;
        }
        std::optional<std::string> value;
        const CommandOption* option = findOption(argument, value);
        if (!option) return usageError(shown(argument) + ": unknown option");
        if (!option->operands) return ofKind(option->kind);
        if (chosen == option) return usageError(std::string(option->name) + " given twice");
        if (chosen) return usageError(std::string(chosen->name) + " and " + std::string(option->name) + " cannot be combined");
        chosen = option;
        valueWithOption = std::move(value);
    }
    for (const GivenModifier& given : modifiers)
        if (!chosen || chosen->kind != given.option->command)
            return usageError(std::string(given.option->name) + " goes with " +
                              std::string(commandRow(given.option->command).name) + " only");
    if (!chosen) {
        Command command;
        if (auto problem = noOperands("", operands, command)) return usageError(*problem);
        return command;
    }
    if (valueWithOption) operands.insert(operands.begin(), *valueWithOption);
    Command command = ofKind(chosen->kind);
    for (const GivenModifier& given : modifiers) {
        if (given.option->flag) command.*(given.option->flag) = true;
        if (given.option->value) command.*(given.option->value) = given.value;
    }
    if (auto problem = chosen->operands(chosen->name, operands, command)) return usageError(*problem);
    return command;
}

const char* usageText() { return kUsage; }

std::string helpText() {
    return std::string(kUsage) + kHelpIntro + codeEntriesHelp() + kHelpValues + environmentHelp() + kHelpEnd;
}

std::string versionText() {
    return std::string("zrconfig ") + ZR_VERSION + "\n" + ZR_COPYRIGHT + "\n" +
           "License MIT (Expat): <https://opensource.org/license/mit>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace zr
