#pragma once
// A DOS program told by its first bytes: every DOS .EXE begins with the header
// signature "MZ" (or "ZM", from some old linkers), whatever its name or mode bits.
// A Windows program begins so too, and is told apart by the PE header it carries
// beyond (windows/ProgramImage.h).
#include <string_view>

namespace zr {

inline bool beginsAsDosProgram(std::string_view firstBytes) {
    const std::string_view signature = firstBytes.substr(0, 2);
    return signature == "MZ" || signature == "ZM";
}

}  // namespace zr
