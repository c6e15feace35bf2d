/*
 * Gives paths the form the file calls take and turns them back for messages. filePath completes a
 * path with fullPathName, then longPathForm adds a prefix if the length calls for it. shownPath
 * takes that prefix off again.
 */
#include "windows/LongPaths.h"

#include <windows.h>

#include <string_view>

namespace zr {

namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kUnc = L"\\\\";

bool startsWith(const std::wstring& text, std::wstring_view start) { return text.compare(0, start.size(), start) == 0; }

}  // namespace

std::wstring longPathForm(const std::wstring& fullPath) {
    // These tests come before the one for kUnc, because both prefixes also begin with two
    // backslashes.
    if (fullPath.size() < kLongPathLength || startsWith(fullPath, kExtended) || startsWith(fullPath, kDevice))
        return fullPath;
    // The two leading backslashes give way to the prefix: \\server\share\a becomes
    // \\?\UNC\server\share\a.
    if (startsWith(fullPath, kUnc)) return std::wstring(kExtendedUnc) + fullPath.substr(kUnc.size());
    return std::wstring(kExtended) + fullPath;
}

std::wstring fullPathName(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return full;
}

std::wstring filePath(const std::wstring& path) {
    if (path.empty() || startsWith(path, kExtended)) return path;
    const std::wstring full = fullPathName(path);
    return full.empty() ? path : longPathForm(full);
}

std::wstring shownPath(const std::wstring& path) {
    // The longer prefix goes first: it begins with kExtended, whose removal alone would leave
    // UNC\server\share.
    if (startsWith(path, kExtendedUnc)) return std::wstring(kUnc) + path.substr(kExtendedUnc.size());
    if (startsWith(path, kExtended)) return path.substr(kExtended.size());
    return path;
}

}  // namespace zr
