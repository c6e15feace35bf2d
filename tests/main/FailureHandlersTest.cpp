// The failure handler in force at each stage of the run, and what a failure on the
// configuration screen does under each.
#include "tests/main/MainRig.h"

namespace zr::test {
namespace {

const std::string kTopOfFormField = "         PRINTER TOP OF FORM    ____________";

class Handlers : public MainRig {};

TEST_F(Handlers, RestartScreenRedrawsFromTheRecordAndDropsWhatWasTyped) {
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    provideMainProgram();
    recordWaits();
    typeDrive("a");
    // Field 1 accepted, then a code that is no byte in field 2: failure 5.
    rig.keys.type("27\r300\r").hold().escape();
    EXPECT_EQ(runUtilityToEnd(), 0);
    const Snapshot& restarted = waits.back();
    EXPECT_EQ(restarted.handler, FailureHandler::RestartScreen);
    EXPECT_EQ(trimmed(restarted.rows[11]), kTopOfFormField);  // drawn anew: no "300"
    EXPECT_EQ(restarted.cursorRow, 11);
    EXPECT_EQ(restarted.cursorColumn, 33);  // editing starts again at field 1
    EXPECT_EQ(rig.clock.count("defaults message"), 0);
    EXPECT_EQ(rig.run.state.record.printerInit(), "");  // nothing typed reached the record
    EXPECT_EQ(rig.drives.file('A', "ZR.CNF"), defaultConfigFile());
    EXPECT_EQ(rig.programs.started.size(), 1u);
}

TEST_F(Handlers, UseDefaultsStaysInForceOnTheScreenAndShowsItsMessageOverIt) {
    provideMainProgram();  // no ZR.CNF: the defaults are used
    recordWaits();
    typeDrive("c");
    rig.keys.type("40000\r").hold().escape();  // failure 6 in field 1
    EXPECT_EQ(runUtilityToEnd(), 0);
    ASSERT_EQ(pauses.size(), 2u);
    const Snapshot& second = pauses[1];
    EXPECT_EQ(second.handler, FailureHandler::UseDefaults);
    EXPECT_EQ(trimmed(second.rows[24]), "USING DEFAULT CONFIGURATION");
    EXPECT_EQ(trimmed(second.rows[9]), "PRINTER CONTROL CODES");  // the screen stays under it
    EXPECT_EQ(waits.back().handler, FailureHandler::UseDefaults);
    EXPECT_EQ(trimmed(waits.back().rows[24]), "");  // the redrawn screen clears row 25
    ConfigRecord defaults;
    defaults.entries = {"", "\x0c", "", "", " 7", " 0", "N", "Y"};
    EXPECT_EQ(rig.run.state.record, defaults);
    EXPECT_FALSE(rig.drives.file('C', "ZR.CNF").has_value());
}

TEST_F(Handlers, EveryRestartIsHandledAgain) {
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    provideMainProgram();
    typeDrive("a");
    rig.keys.type("256\r256\r0E39\r").escape();
    EXPECT_EQ(runUtilityToEnd(), 0);
    EXPECT_EQ(rig.programs.started.size(), 1u);
}

TEST_F(Handlers, StartingTheMainProgramRunsUnderEndQuietly) {
    provideMainProgram();
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    std::optional<FailureHandler> atStart;
    rig.programs.onStart = [&] { atStart = rig.run.state.handler; };
    typeDrive("a");
    rig.keys.escape();
    runUtilityToEnd();
    EXPECT_EQ(atStart, FailureHandler::EndQuietly);
}

TEST_F(Handlers, AfterASuccessfulSaveTheMainProgramIsStarted) {
    rig.drives.put('B', "ZR.CNF", defaultConfigFile());
    provideMainProgram();
    typeDrive("b");
    rig.keys.type("27 64\r\r\r\r3\r5\rY\rN\r").hold().type("\r");
    EXPECT_EQ(runUtilityToEnd(), 0);
    std::string expected = std::string("\x1b\x40\r\n") + "\r\n\r\n\r\n" + " 3\r\n 5\r\nY\r\nN\r\n\x1a";
    expected.resize(128, '\0');
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), expected);
    EXPECT_EQ(rig.programs.started.size(), 1u);
}

}  // namespace
}  // namespace zr::test
