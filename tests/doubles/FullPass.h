#pragma once
// One full pass through the eight fields, as whole runs on the doubles and runs of
// the real program make it: ZR.CNF on drive B before the run, every entry different
// from the defaults and from what the pass types; the keys of the pass (Enter after
// each field, the confirmation not included); the entries it makes.
#include <string>

#include "tests/doubles/ConfigFiles.h"

namespace zr::test {

inline const Entries kPassOldEntries = {"\x1b@", "\x0c\x0c", "\x1b\x0f", "\x12\x12", " 3", " 5", "Y", "N"};
inline const std::string kPassKeys = "27 69[Enter]12[Enter]15[Enter]18[Enter]2[Enter]6[Enter]N[Enter]Y[Enter]";
inline const Entries kPassNewEntries = {"\x1b" "E", "\x0c", "\x0f", "\x12", " 2", " 6", "N", "Y"};

}  // namespace zr::test
