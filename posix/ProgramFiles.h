#pragma once
// Program files in the current directory: found by name without regard to case
// (the exact spelling first, since files copied from DOS media often carry
// lower-case names), and told apart by what they hold.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

enum class ProgramKind {
    None,    // no regular file, or one that cannot be started
    Native,  // a file this system may execute
    Dos,     // a DOS program (dossession/DosProgram.h), whatever its mode bits
};

// What the file at the path is as a program.
ProgramKind programKind(const std::string& path);

// The names in the directory that equal `name` without regard to case, in the
// order they are preferred: the exact spelling, then the others in byte order.
std::vector<std::string> namesMatching(const std::string& directory, const std::string& name);

}  // namespace zr
