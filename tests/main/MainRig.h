#pragma once
// A whole run on the test doubles, with snapshots of the screen taken at the
// moments a test names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/ExitStatus.h"
#include "main/RunSequence.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/TestRig.h"

namespace zr::test {

struct Snapshot {
    std::vector<std::string> rows;
    int cursorRow = 0;
    int cursorColumn = 0;
    FailureHandler handler = FailureHandler::None;
    bool cursorVisible = false;
};

class MainRig : public ::testing::Test {
protected:
    TestRig rig;

    // Runs the utility; -1 when the key script ran out while it waited.
    int runUtilityToEnd() {
        try {
            return runUtility(rig.run);
        } catch (const ScriptExhausted&) {
            return -1;
        }
    }

    Snapshot snapshot() const {
        return {rig.display.rows(), rig.display.cursorRow(), rig.display.cursorColumn(), rig.run.state.handler,
                rig.display.cursorVisible()};
    }

    // Takes a snapshot at every wait for a key and every pause.
    void recordWaits() {
        rig.keys.onWait = [this] { waits.push_back(snapshot()); };
        rig.clock.onPause = [this](const std::string& name) {
            if (name != "key flush") pauses.push_back(snapshot());
        };
    }

    // A drive letter typed at the prompt (after it is shown, so it is not flushed).
    void typeDrive(const std::string& key) { rig.press("[Hold]" + key); }

    // A stand-in main program in the current directory of the default drive.
    void provideMainProgram() { rig.programs.files["ZR.EXE"] = "./ZR.EXE"; }

    static std::string trimmed(std::string row) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }

    std::vector<Snapshot> waits;
    std::vector<Snapshot> pauses;
};

}  // namespace zr::test
