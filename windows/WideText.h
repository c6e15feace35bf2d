#pragma once
// Text between the program's UTF-8 strings and the UTF-16 of the Windows calls.
// Bytes that are no UTF-8 become U+FFFD; an unpaired surrogate the same way back.
#include <string>

namespace zr {

std::wstring widened(const std::string& utf8);
std::string narrowed(const std::wstring& utf16);

}  // namespace zr
