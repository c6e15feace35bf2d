#pragma once
// The configuration as the command-line commands find it on a data drive: read by
// the loading rules of the run (eight lines of ZR.CNF through the file layer), or
// the whole default record when anything fails while the file is opened or read.
#include <optional>

#include "config/ConfigRecord.h"
#include "core/Bytes.h"
#include "core/Failure.h"
#include "core/FileTable.h"

namespace zr {

struct StoredConfig {
    ConfigRecord record;
    // The entries as the file holds them: the record with the zero bytes that
    // reading skips in place; the record itself where the defaults were taken.
    ConfigRecord written;
    std::optional<Failure> failure;  // why the defaults were taken; empty when the file was read
};

// Reads fileName ("B:ZR.CNF") as file 1 and closes it again.
StoredConfig readStoredConfig(FileTable& files, const Bytes& fileName);

}  // namespace zr
