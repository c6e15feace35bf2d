#pragma once
// The values typed on the configuration screen, held apart from the configuration
// record until the answer Yes commits them: for each entry, the bytes its accepted
// field gives (printer codes as their bytes, a colour as its number text, an answer
// as typed). A field that is asked again overwrites its value.
#include <array>

#include "config/Entries.h"
#include "core/Bytes.h"

namespace zr {

struct NewValues {
    std::array<Bytes, kEntries.size()> entries;  // entries[0] is entry 1
};

}  // namespace zr
