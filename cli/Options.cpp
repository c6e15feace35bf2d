#include "cli/Options.h"

#include <optional>
#include <string_view>

#include "cli/EntryOptions.h"
#include "text/AsciiCase.h"
#include "text/MessageText.h"

namespace zr {

namespace {

// An argument as a message names it: escaped already, so that a line end in it
// does not start a line of its own, cut where it is long, and in quotes where it is
// not one word.
std::string shown(const std::string& text) { return shownWord(shownText(text)); }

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

}  // namespace zr
