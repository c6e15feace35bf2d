#pragma once
// What the terminal's terminfo description says, read once at start into plain
// data: the strings that place the cursor, set attributes and colours, clear, show
// and hide the cursor and set its shape, a few flags about the last column, and the
// key sequences the terminal sends. Nothing else of the terminfo library is used.
#include <optional>
#include <string>
#include <vector>

#include "terminal/PcKeys.h"

namespace zr {

class KeyDecoder;

// One key sequence the description names.
struct NamedSequence {
    std::string capability;  // its name there (kLFT5)
    std::string bytes;
    TermKey key;
    unsigned modifiers = 0;
};

struct TerminalDescription {
    std::string name;                // the TERM it was read for
    std::string cursorAddress;       // cup
    std::string cursorRight;         // cuf: n columns right
    std::string columnAddress;       // hpa: to a column of the same row
    std::string rowAddress;          // vpa: to a row in the same column
    std::string cursorLeft;          // cub1: one column left
    std::string cursorLeftBy;        // cub: n columns left
    std::string clearScreen;         // clear: blank screen, cursor at the top left
    std::string clearToLineEnd;      // el
    std::string plainAttributes;     // sgr0
    std::string reverse;             // rev
    std::string bold;                // bold
    std::string blink;               // blink
    std::string foreground;          // setaf
    std::string background;          // setab
    std::string hideCursor;          // civis
    std::string showCursor;          // cnorm
    std::string cursorShape;         // Ss (one parameter, the shape)
    std::string cursorShapeReset;    // Se
    std::string autoMarginsOff;      // rmam
    std::string autoMarginsOn;       // smam
    std::string audibleBell;         // bel
    std::string cursorHome;          // home: to the top left
    std::string carriageReturn;      // cr: to the first column of the row
    std::string scrollRegion;        // csr: the rows that scroll (two parameters, top and bottom)
    std::string scrollForward;       // ind: at the bottom of the scroll region, scrolls it up one row
    std::string scrollForwardBy;     // indn: ... n rows
    std::string deleteLine;          // dl1: the cursor's row removed, the rows below move up
    std::string deleteLines;         // dl: ... n rows
    std::string insertLine;          // il1: a blank row at the cursor's, the rows from there move down
    std::string insertLines;         // il: ... n rows
    std::string keypadTransmit;      // smkx: the keys send what the description's key strings say
    std::string keypadLocal;         // rmkx: the keys send what they send in the shell
    bool autoMargins = false;        // am: writing the last column moves the cursor on
    bool deferredWrap = false;       // xenl: ... only when the next character comes
    int colours = 0;                 // colors
    std::vector<NamedSequence> keys;
};

// Reads the description of the terminal type. Nothing and a one-line reason when
// the type is not set, not known, or cannot place the cursor (such as dumb).
std::optional<TerminalDescription> describeTerminal(const char* term, std::string& error);

// The capability with its parameters put in; empty when the capability is.
std::string withParameters(const std::string& capability, int first);
std::string withParameters(const std::string& capability, int first, int second);

// Hands the described key sequences to the decoder.
void addDescribedKeys(KeyDecoder& decoder, const TerminalDescription& description);

}  // namespace zr
