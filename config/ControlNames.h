#pragma once
// The ASCII control characters by their standard names, as printer manuals write
// them: NUL (0) to US (31), SP (32) and DEL (127); and caret notation, ^@ (0) to ^_
// (31) and ^? (127), in which ^[ is ESC and ^L is FF.
#include <optional>
#include <string_view>

namespace zr {

// The code a name stands for, in either case ("ESC", "esc", "Esc": 27), or that
// of a caret form ("^[": 27, "^L" and "^l": 12); nothing for any other text.
std::optional<int> controlCode(std::string_view name);

// The standard name of a code 0 to 32 or 127 ("ESC" for 27); nullptr for any
// other code.
const char* controlName(int code);

}  // namespace zr
