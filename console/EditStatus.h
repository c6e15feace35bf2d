#pragma once

namespace zr {

// The status left by every key-reading and field routine. Normal is also the answer
// No at a yes/no prompt.
enum class EditStatus { Normal = 0, Yes = 1, Escape = 2, Back = 3 };

}  // namespace zr
