#pragma once
// Printer codes in the names notation, as manuals write them and as readCodes
// (config/CodeReader.h) reads them back to the same codes: ESC @ for 27 64.
//
//   codes 0 to 31 and 127     their control names (ESC, FF, SI, DC2, DEL)
//   a printable character     itself (@, E), where it stands alone; a digit, a quote
//                             or a comma in quotes ("2"); a lone blank SP
//   printable characters      one string in quotes ("&k2S"); one that holds both
//                             quotes is split where needed
//   codes 128 to 255          decimal numbers
//
// Tokens are separated by one blank; no codes give the empty text.
#include <string>

#include "core/Bytes.h"

namespace zr {

std::string codeNames(const Bytes& codes);

}  // namespace zr
