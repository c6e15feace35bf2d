#include "cli/Options.h"

#include <optional>
#include <string_view>

#include "platform/AsciiCase.h"
#include "platform/MessageText.h"

#ifndef ZR_VERSION
#error "ZR_VERSION, the project version, comes from the build"
#endif

namespace zr {

namespace {

constexpr const char* kUsage =
    "Usage: zrconfig\n"
    "       zrconfig --print DRIVE\n"
    "       zrconfig --set DRIVE NAME=VALUE...\n"
    "       zrconfig --help | --version\n";

constexpr const char* kHelpBody =
    "\n"
    "Without options: asks for the data drive, shows ZR.CNF from it on one 80x25\n"
    "screen, saves the values typed in and starts ZR.EXE.\n"
    "\n"
    "  --print DRIVE    print DRIVE:ZR.CNF as eight NAME=VALUE lines; when it\n"
    "                   cannot be read, print the defaults (exit status 66)\n"
    "  --set DRIVE NAME=VALUE...\n"
    "                   change the named entries of DRIVE:ZR.CNF (of the defaults\n"
    "                   when there is none) and save it; ZR.EXE is not started\n"
    "  -h, --help       show this help\n"
    "  --version        show the version\n"
    "  --               end of the options\n"
    "\n"
    "DRIVE is a letter A to D; ZR_DRIVE_A to ZR_DRIVE_Z name the directory a letter\n"
    "stands for (the current directory when unset).\n"
    "\n"
    "NAMEs and their VALUEs, as typed into the fields of the screen:\n"
    "  print-init, print-tof, print-compressed, print-normal\n"
    "                   printer codes: decimal numbers separated by blanks (\"27 64\"),\n"
    "                   at most 24, 12, 20 and 20 characters; 10 and 13 are dropped\n"
    "  color1, color2   one digit 0 to 7\n"
    "  color-on, brand-pc\n"
    "                   Y or N\n"
    "A NAME given twice takes its last VALUE.\n"
    "\n"
    "A DOS ZR.EXE runs in DOSBox; what it prints becomes job files with PDFs:\n"
    "  ZR_PRINT_DIR     the print directory (default $XDG_DATA_HOME/zrconfig/print,\n"
    "                   else ~/.local/share/zrconfig/print)\n"
    "  ZR_PRINTER       a CUPS queue, or default: each job is also sent there\n"
    "  ZR_PRINT_RAW=1   send the job's own bytes instead of its PDF\n"
    "  ZR_PAPER         a4 or letter: the paper of the PDFs\n"
    "  ZR_PRINTER_LANGUAGE\n"
    "                   escp or pcl: the printer language jobs are read in\n"
    "  XDG_STATE_HOME   DOSBox's messages go to $XDG_STATE_HOME/zrconfig/dosbox.log\n"
    "                   (default ~/.local/state/zrconfig/dosbox.log)\n"
    "\n"
    "Exit status: 0 done; 64 wrong usage; 65 a bad NAME or VALUE, nothing saved;\n"
    "66 --print showed the defaults; 74 not saved, or output not written.\n"
    "After DOSBox: ZR.EXE's exit code; 128+n after signal n; 125 when DOSBox failed\n"
    "or ended before ZR.EXE (a ZR.EXE that returns 125: told by the last lines).\n"
    "The screen's statuses are in zrconfig(1).\n";

// An argument as a message names it: escaped already, so that a line end in it
// does not start a line of its own.
std::string quoted(const std::string& text) { return "'" + escapeControls(text) + "'"; }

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
    if (!operands.empty()) return "unexpected operand " + quoted(operands.front());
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
    if (!drive) return quoted(operands.front()) + " is no drive letter A to D";
    command.drive = *drive;
    return std::nullopt;
}

std::optional<std::string> driveOnly(std::string_view option, const Operands& operands, Command& command) {
    if (auto problem = takeDrive(option, operands, command)) return problem;
    if (operands.size() > 1) return "unexpected operand " + quoted(operands[1]);
    return std::nullopt;
}

std::optional<std::string> driveAndAssignments(std::string_view option, const Operands& operands, Command& command) {
    if (auto problem = takeDrive(option, operands, command)) return problem;
    if (operands.size() == 1) return std::string(option) + " needs at least one NAME=VALUE";
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::string& operand = operands[i];
        const auto equals = operand.find('=');
        if (equals == std::string::npos) return quoted(operand) + " is no NAME=VALUE";
        command.assignments.push_back({operand.substr(0, equals), operand.substr(equals + 1)});
    }
    return std::nullopt;
}

constexpr CommandOption kCommandOptions[] = {
    {"--help", "-h", CommandKind::Help, nullptr},
    {"--version", "", CommandKind::Version, nullptr},
    {"--print", "", CommandKind::Print, driveOnly},
    {"--set", "", CommandKind::Set, driveAndAssignments},
};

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
    command.problem = std::move(problem);
    return command;
}

}  // namespace

Command parseOptions(const std::vector<std::string>& arguments) {
    const CommandOption* chosen = nullptr;
    Operands operands;
    std::optional<std::string> valueWithOption;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> value;
        const CommandOption* option = findOption(argument, value);
        if (!option) return usageError("unknown option " + quoted(argument));
        if (!option->operands) return ofKind(option->kind);
        if (chosen == option) return usageError(std::string(option->name) + " given twice");
        if (chosen) return usageError(std::string(chosen->name) + " and " + std::string(option->name) + " cannot be combined");
        chosen = option;
        valueWithOption = std::move(value);
    }
    if (!chosen) {
        Command command;
        if (auto problem = noOperands("", operands, command)) return usageError(*problem);
        return command;
    }
    if (valueWithOption) operands.insert(operands.begin(), *valueWithOption);
    Command command = ofKind(chosen->kind);
    if (auto problem = chosen->operands(chosen->name, operands, command)) return usageError(*problem);
    return command;
}

const char* usageText() { return kUsage; }

std::string helpText() { return std::string(kUsage) + kHelpBody; }

std::string versionText() { return std::string("zrconfig ") + ZR_VERSION + "\n"; }

}  // namespace zr
