#pragma once
// A key as the PC keyboard reports it, from the terminal's decoder up to the fields
// of the screen: the character code of an ordinary key, or for an extended key (one
// without a character code: arrows, function keys, Alt combinations) the code 0 and
// the scan code that names it.
#include <cstdint>

namespace zr {

struct Key {
    std::uint8_t code = 0;  // character code; 0 for an extended key
    std::uint8_t scan = 0;  // scan code of the key pressed; 0 where none is known
    bool operator==(const Key&) const = default;
};

}  // namespace zr
