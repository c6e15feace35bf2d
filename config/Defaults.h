#pragma once
// The built-in configuration (the defaults of config/Entries.h), taken when ZR.CNF
// cannot be read: no printer codes but a form feed (12) for top of form, colours 7
// and 0, colour off, a XAL brand PC.
#include "config/ConfigRecord.h"

namespace zr {

// The printer-code entries, and the others (colours and answers), which loading
// sets on either side of its pause.
void applyDefaultCodes(ConfigRecord& record);
void applyDefaultSettings(ConfigRecord& record);

// The whole default record.
ConfigRecord defaultRecord();

}  // namespace zr
