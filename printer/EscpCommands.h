#pragma once
// The escape sequences of Epson's ESC/P with the IBM Proprinter's additions, as one
// table: after ESC, the command byte, how long the sequence is and what it does.
// Where the two printers give a byte different meanings, Epson's holds (ESC 4 and
// ESC 5 are italic, ESC A n is n/72 inch at once).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "printer/Shortfall.h"

namespace zr::escp {

// How the length of a sequence follows from its bytes (ESC and the command
// byte included).
enum class Shape {
    Fixed,           // a fixed number of parameter bytes
    PageLength,      // ESC C n, or ESC C 0 n
    BitImage,        // ESC K/L/Y/Z n1 n2, then n1 + 256 n2 bytes
    BitImageByMode,  // ESC * m n1 n2, then columns times 1, 3 or 6 bytes by the mode m
    NineDotImage,    // ESC ^ m n1 n2, then two bytes a column
    UntilNul,        // parameters up to a NUL (tab stops), at most 32 of them
    Counted,         // ESC ( c nL nH and ESC [ c nL nH, then nL + 256 nH bytes
    UserCharacters,  // ESC & 0 n m, then 12 bytes for each character n to m
    Raster,          // ESC . c v h m nL nH, then the rows, plain or run-length coded
};

enum class Action {
    Initialise,
    Condensed,
    DoubleWidthLine,
    Elite,
    Pica,
    Fifteen,
    DoubleWidth,
    BoldOn,
    BoldOff,
    DoubleStrikeOn,
    DoubleStrikeOff,
    ItalicOn,
    ItalicOff,
    Underline,
    SpacingEighth,
    SpacingSevenSeventySecond,
    SpacingSixth,
    Spacing216,
    Spacing72,
    PageLength,
    SkipPerforation,
    CancelSkip,
    MasterSelect,
    LeftMargin,
    RightMargin,
    AbsolutePosition,
    RelativePosition,
    ForwardFeed,
    ReverseFeed,
    Graphics,
    NoEffect,
};

struct Command {
    std::uint8_t code;
    Shape shape;
    int parameters;  // for Fixed
    Action action;
};

// The command whose byte follows ESC, or nullptr for a byte that is no command.
const Command* commandFor(std::uint8_t code);

// The whole length of the sequence whose ESC is at `at`, or 0 when the job ends
// before it does.
std::size_t sequenceLength(std::string_view job, std::size_t at, const Command& command);

// What the sequence whose ESC is at `at` lacks, where the job ends before it does
// (sequenceLength gives 0): the part the job ends in (its parameters; the length,
// mode or other parameters of an image or another sequence of data; the data
// itself; the NUL that ends a list of tab stops), and the bytes missing where the
// bytes there tell it.
Shortfall shortfall(std::string_view job, std::size_t at, const Command& command);

// The head's movement across a bit image, in inches: its columns at the mode's
// density.
double bitImageInches(std::string_view sequence, const Command& command);

}  // namespace zr::escp
