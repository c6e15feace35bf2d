#pragma once
// The case of ASCII letters, the one rule for names, drive letters, option values
// and messages: a to z and A to Z change, every other byte stays as it is (the
// host's locale plays no part). The keyboard's own upper-case rule is another one
// (console/Keys.h).
#include <string>
#include <string_view>

namespace zr::ascii {

inline constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string upper(std::string text) {
    for (char& c : text) c = upper(c);
    return text;
}

inline std::string lower(std::string text) {
    for (char& c : text) c = lower(c);
    return text;
}

// The same text but for the case of its ASCII letters.
inline constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// Whether the text starts with the prefix but for the case of its ASCII letters.
inline constexpr bool startsIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace zr::ascii
