/*
 * Converts between UTF-8 and UTF-16, in each direction with one call that counts and one that
 * fills.
 */
#include "windows/WideText.h"

#include <windows.h>

namespace zr {

std::wstring widened(const std::string& utf8) {
    // The Windows call fails on a length of zero, so empty text returns early.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), count);
    return text;
}

std::string narrowed(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    // With the length given, no closing zero is counted and zeros inside the text are kept.
    const int size = static_cast<int>(utf16.size());
    const int count = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), count, nullptr, nullptr);
    return text;
}

}  // namespace zr
