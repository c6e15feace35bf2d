#pragma once
// zrconfig --printers: the printer presets that --set takes as printer=NAME, one a
// line, each with the four printer codes it sets in the names notation:
//
//   escp        print-init=ESC @  print-tof=FF  print-compressed=SI  print-normal=DC2
#include <ostream>

namespace zr {

void listPrinters(std::ostream& out);

}  // namespace zr
