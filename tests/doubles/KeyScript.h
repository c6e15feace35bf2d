#pragma once
// Key scripts: the one notation in which tests write what the user presses.
// Characters are typed as they stand; in brackets: [Enter], [Esc], [BS] (Backspace),
// [Back] (Ctrl+Left arrow), [Left], [Right], [Up], [Down], [Home], [F1]..[F10],
// [Hold] (the keys after it are pressed once the program waits, not typed ahead)
// and [#n] (the ordinary key with code n).
#include <string>
#include <string_view>

#include "tests/doubles/ScriptedKeyboard.h"

namespace zr::test {

// Adds the script's keys to the scripted keyboard.
void pressKeys(ScriptedKeyboard& keys, std::string_view script);

// The bytes a terminal sends for a script of characters, [Enter], [Esc] and [BS],
// for runs of the real program ([Hold] and the other names have no such form).
std::string terminalBytes(std::string_view script);

}  // namespace zr::test
