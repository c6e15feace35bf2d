#pragma once
// Printer codes written as printer manuals write them, for the command line: a list
// of tokens separated by blanks or commas, each exactly one of
//
//   a number      27, 27.0, &H1B, &O33 (the screen's number rules) or 0x1B; its value
//                 is a whole number 0 to 255
//   a name        an ASCII control name in either case, NUL to US, SP and DEL (ESC,
//                 FF, SI, DC2), or caret notation, ^[ and ^L
//   a character   one printable character that is no digit, standing for its code
//                 (@ is 64, E is 69)
//   a string      characters in quotes, '(s16.67H' or "&k2S", standing for their
//                 codes; printable ASCII only
//
// A token of digits is always a number: 2 is the code 2, never the character "2";
// characters that hold digits go in quotes. Where the screen would round a number,
// or read a word as 0, the reader refuses it: what it gives is exactly what was
// written, or nothing.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace zr {

struct CodesRead {
    Bytes codes;          // the codes in the order written; empty when refused
    std::string failure;  // empty when the text was read; else why not, naming the token
};

// The codes the text stands for. Refused, with the first token at fault named: a
// token that is none of the forms (the forms are named), a number that is no whole
// number 0 to 255 (a fraction: with the text in quotes as it should be written), a
// string without its closing quote or with a character that is no printable ASCII,
// and the codes that ZR.CNF cannot keep: 26 (it ends the file, so that every entry
// after it is lost), 10 and 13 (they end a line), 0 (it is skipped when the file is
// read, so it never reaches the printer). Then more than mostCodes codes.
CodesRead readCodes(std::string_view text, std::size_t mostCodes);

}  // namespace zr
