#pragma once
// The PC keys that terminal key presses stand for: the extended keys with their
// scan codes for each modifier, and the typed characters with theirs.
#include <cstdint>

#include "host/KeyboardDevice.h"

namespace zr {

// The keys that terminals send as escape sequences.
enum class TermKey : std::uint8_t {
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
    Tab, Backspace, Enter,
};

// Modifier bits as in xterm's parameter m (m - 1 is the bit set).
namespace modifier {
constexpr unsigned kShift = 1;
constexpr unsigned kAlt = 2;
constexpr unsigned kCtrl = 4;
constexpr unsigned kMeta = 8;  // counted as Alt
}  // namespace modifier

// The PC key for a terminal key with modifiers (Alt before Ctrl before Shift, as the
// BIOS ranks them).
Key pcKey(TermKey key, unsigned modifiers);
// The PC key for a typed ASCII byte (0..127) with modifiers: Alt+letter, Alt+digit
// and Alt+Enter give their extended codes, Ctrl+letter the control code (Ctrl+J, the
// byte 10, is the control code 10, not Enter), Enter/Backspace/Tab/Escape their keys;
// other combinations give the byte's own key.
Key pcCharKey(std::uint8_t byte, unsigned modifiers);

}  // namespace zr
