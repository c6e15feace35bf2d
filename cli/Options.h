#pragma once
// The command line. Without options the utility runs on the screen as always; the
// options print or change ZR.CNF from a script, or say how to call the utility.
//
//   zrconfig
//   zrconfig --print [--names] DRIVE [NAME...]
//   zrconfig --set DRIVE NAME=VALUE...      (NAME also printer, for a preset)
//   zrconfig --printers
//   zrconfig --render FILE.prn [-o FILE.pdf]    (the Linux program only)
//   zrconfig --test-print DRIVE                 (the Linux program only)
//   zrconfig --help | -h | --version
//
// Options and operands may come in any order; "--" ends the options, so that every
// argument after it is an operand. --help and --version act where they stand: an
// unknown option before them is reported, anything after them is not looked at.
// "--print=DRIVE" and "--set=DRIVE" give the drive with the option.
//
// The options are one table (kCommandOptions in cli/Options.cpp): a command is one
// row, with the rule by which it takes its operands; an option that changes how a
// command works (--names, -o FILE) is a row of a second table, with the command it
// goes with.
#include <string>
#include <vector>

namespace zr {

enum class CommandKind { Interactive, Help, Version, Print, Set, Printers, Render, TestPrint, UsageError };

// One NAME=VALUE operand of --set, split at its first "=".
struct Assignment {
    std::string name;
    std::string value;
    bool operator==(const Assignment&) const = default;
};

struct Command {
    CommandKind kind = CommandKind::Interactive;
    char drive = 0;                       // Print, Set, TestPrint: 'A' to 'D'
    std::vector<int> entries;             // Print: the entries named (1 to 8), in the order
                                          // given; empty for all eight
    bool names = false;                   // Print: printer codes in the names notation
    std::vector<Assignment> assignments;  // Set: in the order given
    std::string job;                      // Render: the job file
    std::string output;                   // Render: the PDF (-o); empty: beside the job
    std::string failure;                  // UsageError: the one-line reason
};

// The arguments after the program name.
Command parseOptions(const std::vector<std::string>& arguments);

}  // namespace zr
