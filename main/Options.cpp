#include "main/Options.h"

#include <optional>

#include "platform/AsciiCase.h"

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
    "Exit status: 0 done; 64 wrong usage; 65 a bad NAME or VALUE, nothing saved;\n"
    "66 --print showed the defaults; 74 not saved, or output not written.\n"
    "The screen's statuses are in zrconfig(1).\n";

enum class Mode { None, Print, Set };

struct Scan {
    Mode mode = Mode::None;
    std::optional<std::string> driveWithOption;  // from --print=DRIVE or --set=DRIVE
    std::vector<std::string> operands;
};

Command usageError(std::string problem) {
    Command command;
    command.kind = CommandKind::UsageError;
    command.problem = std::move(problem);
    return command;
}

Command ofKind(CommandKind kind) {
    Command command;
    command.kind = kind;
    return command;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

const char* optionName(Mode mode) { return mode == Mode::Print ? "--print" : "--set"; }

// A drive letter A to D in either case, with or without its colon.
std::optional<char> driveLetter(const std::string& text) {
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[1] != ':')) return std::nullopt;
    const char letter = ascii::upper(text[0]);
    if (letter < 'A' || letter > 'D') return std::nullopt;
    return letter;
}

// The mode an option names (with "=DRIVE" or without), or None.
Mode modeOption(const std::string& argument, std::optional<std::string>& drive) {
    for (Mode mode : {Mode::Print, Mode::Set}) {
        const std::string name = optionName(mode);
        if (argument == name) return mode;
        if (argument.rfind(name + "=", 0) == 0) {
            drive = argument.substr(name.size() + 1);
            return mode;
        }
    }
    return Mode::None;
}

Command commandOf(Scan& scan) {
    std::vector<std::string>& operands = scan.operands;
    if (scan.mode == Mode::None) {
        if (!operands.empty()) return usageError("unexpected operand " + quoted(operands.front()));
        return ofKind(CommandKind::Interactive);
    }
    const std::string option = optionName(scan.mode);
    if (scan.driveWithOption) operands.insert(operands.begin(), *scan.driveWithOption);
    if (operands.empty()) return usageError(option + " needs a DRIVE (A to D)");
    const std::optional<char> drive = driveLetter(operands.front());
    if (!drive) return usageError(quoted(operands.front()) + " is no drive letter A to D");

    Command command;
    command.drive = *drive;
    if (scan.mode == Mode::Print) {
        if (operands.size() > 1) return usageError("unexpected operand " + quoted(operands[1]));
        command.kind = CommandKind::Print;
        return command;
    }
    if (operands.size() == 1) return usageError("--set needs at least one NAME=VALUE");
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::string& operand = operands[i];
        const auto equals = operand.find('=');
        if (equals == std::string::npos) return usageError(quoted(operand) + " is no NAME=VALUE");
        command.assignments.push_back({operand.substr(0, equals), operand.substr(equals + 1)});
    }
    command.kind = CommandKind::Set;
    return command;
}

}  // namespace

Command parseOptions(const std::vector<std::string>& arguments) {
    Scan scan;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            scan.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") return ofKind(CommandKind::Help);
        if (argument == "--version") return ofKind(CommandKind::Version);
        std::optional<std::string> drive;
        const Mode mode = modeOption(argument, drive);
        if (mode == Mode::None) return usageError("unknown option " + quoted(argument));
        if (scan.mode == mode) return usageError(std::string(optionName(mode)) + " given twice");
        if (scan.mode != Mode::None) return usageError("--print and --set cannot be combined");
        scan.mode = mode;
        scan.driveWithOption = drive;
    }
    return commandOf(scan);
}

const char* usageText() { return kUsage; }

std::string helpText() { return std::string(kUsage) + kHelpBody; }

std::string versionText() { return std::string("zrconfig ") + ZR_VERSION + "\n"; }

}  // namespace zr
