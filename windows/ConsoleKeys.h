#pragma once
// The PC keys that the key events of a Windows console stand for. The console
// reports the key's scan code, which is the PC keyboard's own (b 48, F1 59, Up
// 72), its virtual key, the character it types and the state of the Shift, Ctrl and
// Alt keys; the PC's BIOS turns the same key presses into character codes and
// extended keys, by the table in ConsoleKeys.cpp.
#include <cstdint>
#include <optional>

#include "host/Key.h"

namespace zr {

// One key event of the console's input (KEY_EVENT_RECORD).
struct ConsoleKeyEvent {
    bool down = true;
    std::uint16_t virtualKey = 0;
    std::uint16_t scan = 0;      // 0 where the console knows none
    char16_t character = 0;      // the UTF-16 unit the key types; 0 for none
    std::uint32_t controls = 0;  // the console's control key state bits
};

// The PC key of the event, or nothing: a key released, Shift, Ctrl or Alt alone, a
// key of an Alt+keypad number while it is typed (the character comes when Alt is
// released), a character without a code in code page 437, a key the PC keyboard
// gives nothing for.
std::optional<Key> pcKeyOf(const ConsoleKeyEvent& event);

}  // namespace zr
