#pragma once
// Configuration files as the store writes them, for tests to put on a drive and to
// compare with what a run left there.
#include <array>
#include <string>

#include "config/ConfigRecord.h"
#include "tests/doubles/RecordPrinting.h"

namespace zr::test {

using Entries = std::array<std::string, kEntries.size()>;

// The entries of the default configuration: no printer codes but a form feed for top
// of form, colours 7 and 0, colour off, a XAL brand PC.
inline const Entries kDefaultEntries = {"", "\x0c", "", "", " 7", " 0", "N", "Y"};

inline ConfigRecord recordOf(const Entries& entries) {
    ConfigRecord record;
    record.entries = entries;
    return record;
}

inline ConfigRecord defaultEntriesRecord() { return recordOf(kDefaultEntries); }

// The 128 bytes of a file holding the entries: each entry, 13 10; then 26; zeros.
inline std::string configFileOf(const Entries& entries) {
    std::string bytes;
    for (const auto& entry : entries) bytes += entry + "\r\n";
    bytes += '\x1a';
    bytes.resize(128, '\0');
    return bytes;
}

// The default configuration's file, byte by byte as the main program knows it.
inline std::string defaultConfigFile() {
    const int bytes[] = {13, 10, 12, 13, 10, 13, 10, 13, 10, 32, 55, 13, 10,
                         32, 48, 13, 10, 78, 13, 10, 89, 13, 10, 26};
    std::string file;
    for (int b : bytes) file.push_back(static_cast<char>(b));
    file.resize(128, '\0');
    return file;
}

}  // namespace zr::test
