/*
 * Completes a UTF-8 path through Windows in two calls, one to learn the buffer size and one to
 * fill it.
 */
#include "windows/FullPath.h"

#include <windows.h>

#include "windows/WideText.h"

namespace zr {

std::string fullPathOf(const std::string& path) {
    const std::wstring wide = widened(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // On success the length leaves out the closing zero, so one reaching size means the path did
    // not fit.
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return narrowed(full);
}

}  // namespace zr
