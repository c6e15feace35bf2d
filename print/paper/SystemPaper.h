#pragma once
// The paper the system prints on, as Debian settles it with libpaper: PAPERSIZE,
// else the file PAPERCONF names, else /etc/papersize, else libpaper's default.
#include <string>

namespace zr {

// The paper's name as libpaper gives it ("a4", "letter", "legal"...).
std::string systemPaperName();

}  // namespace zr
