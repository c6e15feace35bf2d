#pragma once
// Paths of any length for the file calls. Windows takes a path of MAX_PATH (260)
// characters or more only in its extended form, "\\?\C:\..." or
// "\\?\UNC\server\share\..." (without the program's manifest saying it is long
// paths aware, and the machine allowing it, in any case): the full path of such a
// length is given in that form, a shorter one as it is.
#include <cstddef>
#include <string>

namespace zr {

// From this length on, a full path goes in its extended form: a folder's path
// must leave room for an 8.3 name within MAX_PATH.
inline constexpr std::size_t kLongPathLength = 248;

// The full path in the form the file calls take at its length; one in the
// extended form already, or a device's ("\\.\"), stays as it is.
std::wstring longPathForm(const std::wstring& fullPath);

// The path made full (GetFullPathNameW, from the current directory of its drive);
// empty where Windows cannot.
std::wstring fullPathName(const std::wstring& path);

// The path made full in the form the file calls take; where it cannot be made
// full, the path as it is.
std::wstring filePath(const std::wstring& path);

// The full path as the messages name it: without the extended form's prefix.
std::wstring shownPath(const std::wstring& path);

}  // namespace zr
