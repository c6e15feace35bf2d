#pragma once
// How a test failure shows a configuration record: each entry by its name in
// config/Entries.h, its bytes with every byte outside printable ASCII as \xHH, so
// that two records that differ show where ("printerInit=\x1B@" against
// "printerInit=\x1B"), not as a dump of the object's bytes.
#include <cstdio>
#include <ostream>
#include <string>

#include "config/ConfigRecord.h"

namespace zr {

inline std::string shownEntryBytes(const Bytes& bytes) {
    std::string shown;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        shown += escaped;
    }
    return shown;
}

inline void PrintTo(const ConfigRecord& record, std::ostream* out) {
    *out << "{";
    for (int n = 1; n <= kEntryCount; ++n)
        *out << (n > 1 ? ", " : "") << entryAt(n).name << "=\"" << shownEntryBytes(record.entry(n)) << "\"";
    *out << "}";
}

}  // namespace zr
