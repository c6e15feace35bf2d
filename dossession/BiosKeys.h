#pragma once
// A PC key (host/Key.h) as the screen mirror puts it into the BIOS keyboard
// buffer: the character code and scan code of the buffer's word, and the shift
// keys a PC keyboard holds down for it (frames::ShiftKey, the bits of 0040:0017),
// read off the key itself: Shift for the shifted characters, Shift+Tab and the
// Shift function keys; Ctrl for the control codes of the letter keys and the Ctrl
// forms of the function, navigation and Tab keys; Alt for the Alt forms.
#include <cstdint>

#include "host/Key.h"

namespace zr {

struct BiosKey {
    std::uint8_t code = 0;
    std::uint8_t scan = 0;
    std::uint8_t shifts = 0;
    bool operator==(const BiosKey&) const = default;
};

BiosKey biosKeyOf(const Key& key);

}  // namespace zr
