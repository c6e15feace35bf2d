#pragma once
// The configuration record: one byte string for each entry of config/Entries.h. The
// record checks nothing; the screen produces the limits that the main program
// relies on.
#include <array>

#include "config/Entries.h"
#include "core/Bytes.h"

namespace zr {

struct ConfigRecord {
    std::array<Bytes, kEntries.size()> entries;  // entries[0] is entry 1

    // Entry n, counted from 1 as the file and the screen count them.
    Bytes& entry(int n) { return entries[static_cast<std::size_t>(n - 1)]; }
    const Bytes& entry(int n) const { return entries[static_cast<std::size_t>(n - 1)]; }

    bool operator==(const ConfigRecord&) const = default;
};

}  // namespace zr
