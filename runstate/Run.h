#pragma once
// The run: its run-wide values and the devices it works on. The stages of every
// subsystem take the Run; what one routine hands the next goes as parameters and
// return values.
#include <optional>
#include <string>

#include "config/ConfigRecord.h"
#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "host/Clock.h"
#include "host/Display.h"
#include "host/Programs.h"
#include "runstate/NewValues.h"
#include "core/Bytes.h"
#include "core/Failure.h"
#include "runstate/FailureHandler.h"
#include "core/FileTable.h"

namespace zr {

struct RunState {
    Bytes configFileName;  // "B:ZR.CNF"
    ConfigRecord record;   // the one configuration record of the run
    NewValues newValues;   // what the configuration screen holds until the commit
    FailureHandler handler = FailureHandler::None;
    std::optional<Failure> failureBeingHandled;
    int failedCloses = 0;  // reports of a failed close at the end of the save report
    bool configFound = false;        // the configuration file was there when it was loaded (read or not)
    // Why the file that was there could not be read, where the host said why (in
    // use by another program, access denied): told when the console is handed back.
    std::optional<Failure> unreadFile;
    bool configSaved = false;        // the configuration file was written in this run
    std::string mainProgramAbsence;  // why no main program could be started, for the last line
    bool noMainProgramFile = false;  // and that is because there is no file of its name at all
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
