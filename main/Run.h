#pragma once
// The run: its run-wide values and the devices it works on. Procedures of every
// subsystem take the Run and share their state through it, as the system's
// routines share their run-wide values.
#include <optional>

#include "config/Bytes.h"
#include "config/ConfigRecord.h"
#include "config/Failure.h"
#include "config/FileTable.h"
#include "console/EditStatus.h"
#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "main/FailureHandler.h"
#include "platform/Clock.h"
#include "platform/Programs.h"
#include "screen/FieldSpec.h"
#include "screen/NewValues.h"

namespace zr {

struct RunState {
    Bytes configFileName;  // "B:ZR.CNF"
    Bytes yesText;         // "Y"
    Bytes noText;          // "N"
    EditStatus status = EditStatus::Normal;
    Bytes currentKey;      // the key text left by readKeyFlushed and editLine
    FieldSpec fieldSpec;   // the field that editLine and editCodeField work on
    Bytes codeResult;      // the bytes of the last printer-code field
    NewValues newValues;
    ConfigRecord record;   // the one configuration record of the run
    FailureHandler handler = FailureHandler::None;
    std::optional<Failure> failureBeingHandled;
    int failedCloses = 0;  // reports of a failed close at the end of the save report
};

struct Run {
    TextScreen& screen;
    Keyboard& keyboard;
    FileTable& files;
    Clock& clock;
    Programs& programs;
    Display& display;
    RunState state;
    int startWidth = 80;  // the width of the text mode chosen at program start
};

}  // namespace zr
