#pragma once
// The configuration record: eight byte strings, entries 1 to 8. The record checks
// nothing; the screen produces the limits that the main program relies on.
#include <array>

#include "runtime/Bytes.h"

namespace zr {

struct ConfigRecord {
    static constexpr int kEntries = 8;
    std::array<Bytes, kEntries> entries;  // entries[0] is entry 1

    // Entry n, counted from 1 as the file and the screen count them.
    Bytes& entry(int n) { return entries[static_cast<std::size_t>(n - 1)]; }
    const Bytes& entry(int n) const { return entries[static_cast<std::size_t>(n - 1)]; }

    Bytes& printerInit() { return entries[0]; }
    Bytes& printerTopOfForm() { return entries[1]; }
    Bytes& normalToCompressed() { return entries[2]; }
    Bytes& compressedToNormal() { return entries[3]; }
    Bytes& color1() { return entries[4]; }
    Bytes& color2() { return entries[5]; }
    Bytes& colorOn() { return entries[6]; }
    Bytes& brandPc() { return entries[7]; }

    bool operator==(const ConfigRecord&) const = default;
};

}  // namespace zr
