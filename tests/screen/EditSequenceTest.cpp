// The configuration screen as a whole, driven by key scripts: the fields in order,
// Escape and Back, the colour and yes/no checks, the confirmation, the commit and
// the saved file.
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>

#include "screen/EditSequence.h"
#include "tests/doubles/CaseNames.h"
#include "tests/screen/GoldenScreens.h"
#include "tests/screen/ScreenRig.h"

namespace zr::test {
namespace {

// The typing of one pass: each field's keys followed by Enter.
std::string fields(std::initializer_list<const char*> typed) {
    std::string script;
    for (const char* field : typed) script += std::string(field) + "[Enter]";
    return script;
}

const char* const kTypical[] = {"27 64", "12", "15", "18", "3", "1", "y", "n"};
// The first n fields of the typical pass.
std::string typicalFields(int n) {
    std::string script;
    for (int i = 0; i < n; ++i) script += std::string(kTypical[i]) + "[Enter]";
    return script;
}
const std::string kTypicalPass = typicalFields(8);
// The confirmation is asked after the fields: its key comes once the question stands.
const std::string kConfirmYes = "[Hold][Enter]";

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text.push_back(static_cast<char>(v));
    return text;
}

// The file of the default record, standing on drive B before the screen is run.
const std::string kOldFile = defaultConfigFile();

struct ScreenTest : ::testing::Test {
    ScreenRig rig;
    RunState& state = rig.run.state;
    void SetUp() override { rig.drives.put('B', "ZR.CNF", kOldFile); }

    // Runs the screen until the key script is used up while a field or the
    // confirmation waits for a key.
    void runUntilWaiting() { EXPECT_THROW(runConfigScreen(rig.run), ScriptExhausted); }
    bool helpShown() const { return trimmed(rig.row(16)) != "" && trimmed(rig.row(17)) != ""; }
};

// Names the cases that stand for a field by its number (0 to 7), or the confirmation (8).
struct FieldName {
    std::string operator()(const ::testing::TestParamInfo<int>& info) const {
        return info.param < 8 ? "Field" + std::to_string(info.param + 1) : std::string("Confirmation");
    }
};

// ---------------------------------------------------------------- a typical run

TEST_F(ScreenTest, TypicalRunCommitsTheNewValuesAndWritesTheFile) {
    rig.press(kTypicalPass + kConfirmYes);
    runConfigScreen(rig.run);

    ConfigRecord expected;
    expected.entries = {"\x1b\x40", "\x0c", "\x0f", "\x12", " 3", " 1", "Y", "N"};
    EXPECT_EQ(state.record, expected);
    EXPECT_EQ(state.handler, FailureHandler::LeaveScreen);
    EXPECT_EQ(rig.keys.remaining(), 0u);
    const std::string file = bytes({27, 64, 13, 10, 12, 13, 10, 15, 13, 10, 18, 13, 10, 32, 51, 13, 10, 32, 49, 13, 10,
                                    89, 13, 10, 78, 13, 10, 26}) + std::string(100, '\0');
    ASSERT_EQ(file.size(), 128u);
    EXPECT_EQ(rig.savedFile(), file);
    EXPECT_EQ(rig.drives.count("create B:ZR.CNF"), 1);
    EXPECT_EQ(rig.drives.count("write"), 1) << "one record of 128 bytes";
    EXPECT_FALSE(rig.files.isOpen(1));
}

TEST_F(ScreenTest, GoldenScreenAfterTheFourthCodeFieldIsAccepted) {
    rig.press(typicalFields(4));
    runUntilWaiting();
    //                                  1         2         3         4         5         6         7         8
    //                         12345678901234567890123456789012345678901234567890123456789012345678901234567890
    expectScreen(rig,
                 {
                     /*  1 */ "                      KESTRAVOLINDRUM SYSTEM CONFIGURATION",
                     /*  2 */ "",
                     /*  3 */ "  Esc to exit",
                     /*  4 */ "",
                     /*  5 */ "PRINT INIT =                                     COLOR #1 = 7   COLOR #2 = 0",
                     /*  6 */ "PRINT TOF  = 12",
                     /*  7 */ "PRINT COMPRESSED =                      PRINT NORMAL =",
                     /*  8 */ "COLOR ON? = N      XAL BRAND PC? = Y",
                     /*  9 */ "",
                     /* 10 */ "PRINTER CONTROL CODES",
                     /* 11 */ "         PRINTER INITIALIZATION  27  64",
                     /* 12 */ "         PRINTER TOP OF FORM     12",
                     /* 13 */ "         NORMAL TO COMPRESSED    15",
                     /* 14 */ "         COMPRESSED TO NORMAL    18",
                     /* 15 */ "",
                     /* 16 */ "",
                     /* 17 */ "",
                     /* 18 */ "",
                     /* 19 */ "COLOR SELECTION WITH COLOR ON",
                     /* 20 */ "         COLOR #1 (0-7)                      COLOR ON (Y/N)? _",
                     /* 21 */ "         COLOR #2 (0-7) _                XAL BRAND PC (Y/N)? _",
                     /* 22 */ "",
                     /* 23 */ "",
                     /* 24 */ "",
                     /* 25 */ "",
                 },
                 {20, 25});
}

TEST_F(ScreenTest, GoldenScreenAtTheConfirmation) {
    rig.press(kTypicalPass);
    runUntilWaiting();
    //                                  1         2         3         4         5         6         7         8
    //                         12345678901234567890123456789012345678901234567890123456789012345678901234567890
    expectScreen(rig,
                 {
                     /*  1 */ "                      KESTRAVOLINDRUM SYSTEM CONFIGURATION",
                     /*  2 */ "",
                     /*  3 */ "  Esc to exit",
                     /*  4 */ "",
                     /*  5 */ "PRINT INIT =                                     COLOR #1 = 7   COLOR #2 = 0",
                     /*  6 */ "PRINT TOF  = 12",
                     /*  7 */ "PRINT COMPRESSED =                      PRINT NORMAL =",
                     /*  8 */ "COLOR ON? = N      XAL BRAND PC? = Y",
                     /*  9 */ "",
                     /* 10 */ "PRINTER CONTROL CODES",
                     /* 11 */ "         PRINTER INITIALIZATION  27  64",
                     /* 12 */ "         PRINTER TOP OF FORM     12",
                     /* 13 */ "         NORMAL TO COMPRESSED    15",
                     /* 14 */ "         COMPRESSED TO NORMAL    18",
                     /* 15 */ "",
                     /* 16 */ "",
                     /* 17 */ "",
                     /* 18 */ "",
                     /* 19 */ "COLOR SELECTION WITH COLOR ON",
                     /* 20 */ "         COLOR #1 (0-7) 3                    COLOR ON (Y/N)? Y",
                     /* 21 */ "         COLOR #2 (0-7) 1                XAL BRAND PC (Y/N)? N",
                     /* 22 */ "",
                     /* 23 */ "Is change Correct(Y/N)",
                     /* 24 */ "",
                     /* 25 */ "",
                 },
                 {23, 23});
    EXPECT_EQ(state.record, defaultEntriesRecord()) << "nothing is committed before the answer";
}

TEST_F(ScreenTest, GoldenScreenInTheFirstFieldWithTheHelpLines) {
    runUntilWaiting();
    expectScreen(rig, kFieldOneScreen, {11, 33});
    EXPECT_EQ(rig.display.cursorStartLine(), 1);
    EXPECT_EQ(rig.display.cursorStopLine(), 31);
}

TEST_F(ScreenTest, YesIsPrintedAfterTheQuestionAndTheCursorGoesToRowTwentyFour) {
    rig.press(kTypicalPass + kConfirmYes);
    runConfigScreen(rig.run);
    EXPECT_EQ(trimmed(rig.row(23)), "Is change Correct(Y/N)Y");
    EXPECT_EQ(cursorOf(rig), (Cursor{24, 1}));
}

struct PassCase {
    const char* name;
    std::string keys;  // a whole pass and the answer
    ConfigRecord record;
};

ConfigRecord record(const Entries& entries) { return recordOf(entries); }

void PrintTo(const PassCase& c, std::ostream* out) { *out << c.keys; }

const PassCase kPassCases[] = {
    {"code fields left empty make their entries empty",
     fields({"", "", "", "", "7", "0", "N", "Y"}) + kConfirmYes,
     record({"", "", "", "", " 7", " 0", "N", "Y"})},
    {"colour 8 and 9 are asked again",
     fields({"", "", "", "", "8[Enter]9[Enter]3", "9[Enter]8[Enter]5", "N", "Y"}) + kConfirmYes,
     record({"", "", "", "", " 3", " 5", "N", "Y"})},
    {"a letter, a blank or a full stop is colour 0",
     fields({"", "", "", "", "a", " ", "N", "Y"}) + kConfirmYes,
     record({"", "", "", "", " 0", " 0", "N", "Y"})},
    {"Enter alone is asked again",
     fields({"", "", "", "", "[Enter]7", "[Enter].", "[Enter]Y", "[Enter]N"}) + kConfirmYes,
     record({"", "", "", "", " 7", " 0", "Y", "N"})},
    {"y and n are Y and N; X and 1 are asked again",
     fields({"", "", "", "", "1", "2", "X[Enter]y", "1[Enter]n"}) + kConfirmYes,
     record({"", "", "", "", " 1", " 2", "Y", "N"})},
    {"a backed-over colour 2 is accepted again, and the last one counts",
     typicalFields(6) + "[Back][Back]" + fields({"4", "6", "N", "N"}) + kConfirmYes,
     record({"\x1b\x40", "\x0c", "\x0f", "\x12", " 4", " 6", "N", "N"})},
    {"Back at the confirmation leads to colour 2",
     kTypicalPass + "[Hold][Back]" + fields({"2", "N", "Y"}) + kConfirmYes,
     record({"\x1b\x40", "\x0c", "\x0f", "\x12", " 3", " 2", "N", "Y"})},
    {"the answer No starts again from the stored values",
     kTypicalPass + "[Hold]n" + fields({"7", "", "1 2", "", "5", "6", "Y", "Y"}) + kConfirmYes,
     record({"\x07", "", "\x01\x02", "", " 5", " 6", "Y", "Y"})},
    {"keys ignored at the confirmation",
     kTypicalPass + "[Hold]7[Hold]X[Hold][Right][Hold][F8][Hold][Enter]",
     record({"\x1b\x40", "\x0c", "\x0f", "\x12", " 3", " 1", "Y", "N"})},
    {"y at the confirmation",
     kTypicalPass + "[Hold]y",
     record({"\x1b\x40", "\x0c", "\x0f", "\x12", " 3", " 1", "Y", "N"})},
};

class Pass : public ScreenTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(Pass, CommitsWhatWasAcceptedLast) {
    const PassCase& c = GetParam();
    rig.press(c.keys);
    runConfigScreen(rig.run);
    EXPECT_EQ(state.record.entries, c.record.entries);
    EXPECT_EQ(state.handler, FailureHandler::LeaveScreen);
    EXPECT_EQ(rig.keys.remaining(), 0u);
    // The file holds exactly the record's eight entries.
    std::string file;
    for (const Bytes& entry : c.record.entries) file += entry + "\r\n";
    file += '\x1a';
    file.resize(128, '\0');
    EXPECT_EQ(rig.savedFile(), file);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Pass, ::testing::ValuesIn(kPassCases), [](const auto& testInfo) {
    std::string name;
    for (const char* p = testInfo.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

TEST_F(ScreenTest, AnAcceptedColourIsShownAsItsDigit) {
    rig.press(fields({"", "", "", "", "a", "7"}));
    runUntilWaiting();
    EXPECT_EQ(columns(rig, 20, 25, 25), "0");
    EXPECT_EQ(columns(rig, 21, 25, 25), "7");
}

// ---------------------------------------------------------------- Escape

class EscapeAt : public ScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeAt, LeavesWithNothingCommittedOrWritten) {
    const int fieldsDone = GetParam();  // 8: Escape at the confirmation
    rig.press(typicalFields(fieldsDone) + (fieldsDone == 8 ? "[Hold][Esc]" : "27[Esc]"));
    runConfigScreen(rig.run);
    EXPECT_EQ(state.record, defaultEntriesRecord());
    EXPECT_EQ(state.handler, FailureHandler::RestartScreen);
    EXPECT_EQ(rig.savedFile(), kOldFile);
    EXPECT_EQ(rig.drives.count("create"), 0);
    EXPECT_EQ(rig.keys.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachFieldAndTheConfirmation, EscapeAt, ::testing::Range(0, 9), FieldName());

// ---------------------------------------------------------------- Back

struct BackCase {
    int fieldsDone;  // Ctrl+Left arrow in field fieldsDone + 1; 8: at the confirmation
    Cursor target;   // where the field that comes next waits
    bool helpShown;
};

void PrintTo(const BackCase& c, std::ostream* out) { *out << "Back after " << c.fieldsDone << " fields"; }

const BackCase kBackCases[] = {
    {0, {11, 33}, true},  // field 1 -> field 1
    {1, {11, 33}, true},  // field 2 -> field 1
    {2, {12, 33}, true},  // field 3 -> field 2
    {3, {13, 33}, true},  // field 4 -> field 3
    {4, {14, 33}, true},  // field 5 -> field 4, the help lines shown again
    {5, {20, 25}, false}, // field 6 -> field 5
    {6, {21, 25}, false}, // field 7 -> field 6
    {7, {20, 62}, false}, // field 8 -> field 7
    {8, {21, 25}, false}, // confirmation -> field 6
};

class BackFrom : public ScreenTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackFrom, GoesToTheFieldOfTheTable) {
    const BackCase& c = GetParam();
    rig.press(typicalFields(c.fieldsDone) + (c.fieldsDone == 8 ? "[Hold][Back]" : "[Back]"));
    runUntilWaiting();
    EXPECT_EQ(cursorOf(rig), c.target);
    EXPECT_EQ(helpShown(), c.helpShown);
    EXPECT_EQ(columns(rig, c.target.row, c.target.column, c.target.column), " ") << "the field is blanked";
    if (c.fieldsDone == 8) {
        EXPECT_EQ(trimmed(rig.row(23)), "Is change Correct(Y/N)");
    }
    EXPECT_EQ(state.record, defaultEntriesRecord());
}

INSTANTIATE_TEST_SUITE_P(EachFieldAndTheConfirmation, BackFrom, ::testing::ValuesIn(kBackCases), PrintedName());

// ---------------------------------------------------------------- No

TEST_F(ScreenTest, NoRedrawsTheScreenFromTheStoredValues) {
    rig.press(kTypicalPass + "[Hold]n");
    runUntilWaiting();
    expectScreen(rig, kFieldOneScreen, {11, 33});
    EXPECT_EQ(state.record, defaultEntriesRecord());
    EXPECT_EQ(rig.drives.count("create"), 0);
}

// ---------------------------------------------------------------- failures

TEST_F(ScreenTest, ACodeThatIsNoByteFailsOutOfTheScreenWithTheScreenAsItWas) {
    rig.press("256[Enter]");
    try {
        runConfigScreen(rig.run);
        FAIL() << "256 was accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.codeNumber(), 5);
    }
    std::vector<std::string> expected = kFieldOneScreen;
    expected[10] = "         PRINTER INITIALIZATION 256";
    expectScreen(rig, expected, {13, 1});
    EXPECT_EQ(state.record, defaultEntriesRecord());
    EXPECT_EQ(state.handler, FailureHandler::RestartScreen);
    EXPECT_EQ(rig.drives.count("create"), 0);
}

struct CodeFailureCase {
    std::string keys;
    int code;
    int row;
    const char* shown;  // what stays typed in the field
};

void PrintTo(const CodeFailureCase& c, std::ostream* out) { *out << c.keys; }

const CodeFailureCase kCodeFailures[] = {
    {"40000[Enter]", 6, 11, "40000"},
    {"0E39[Enter]", 6, 11, "0E39"},
    {typicalFields(2) + "15 300[Enter]", 5, 13, "15 300"},
    {typicalFields(3) + "-1[Enter]", 5, 14, "-1"},
};

class CodeFailure : public ScreenTest, public ::testing::WithParamInterface<CodeFailureCase> {};

TEST_P(CodeFailure, PropagatesWithItsCode) {
    const CodeFailureCase& c = GetParam();
    rig.press(c.keys);
    try {
        runConfigScreen(rig.run);
        FAIL() << c.shown << " was accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.codeNumber(), c.code);
    }
    EXPECT_EQ(trimmed(columns(rig, c.row, 33, 66)), c.shown);
    EXPECT_EQ(state.record, defaultEntriesRecord());
    EXPECT_EQ(rig.drives.count("create"), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeFailure, ::testing::ValuesIn(kCodeFailures), PrintedName());

TEST_F(ScreenTest, EveryPassStartsFromTheRecordAsItIsThen) {
    // As after a restart by the failure handler: the screen shows the record, and
    // nothing typed in the abandoned pass survives.
    rig.press("27 64[Enter]12[Enter]999[Enter]");
    EXPECT_THROW(runConfigScreen(rig.run), Failure);
    state.record.entries = {"\x1b", "", "", "", " 2", " 3", "Y", "N"};
    rig.press(fields({"", "", "", "", "4", "5", "Y", "N"}) + kConfirmYes);
    runConfigScreen(rig.run);
    EXPECT_EQ(state.record.entries, (decltype(ConfigRecord::entries){"", "", "", "", " 4", " 5", "Y", "N"}));
}

}  // namespace
}  // namespace zr::test
