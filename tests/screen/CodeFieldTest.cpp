// Printer-code fields: typed decimal codes become bytes, shown again as numbers;
// codes 10, 13 and 26 are dropped, codes that are no byte fail.
#include <gtest/gtest.h>

#include "screen/CodeField.h"
#include "tests/doubles/CaseNames.h"
#include "tests/screen/ScreenRig.h"

namespace zr::test {
namespace {

constexpr int kRow = 11;
constexpr int kColumn = 33;
constexpr int kArea = 34;      // columns blanked before the field is edited
constexpr int kLookedAt = 37;  // columns 33 to 69

// A rig with field 1's row full of '#'.
ScreenRig& fieldOne(ScreenRig& rig) {
    rig.screen.locate(kRow, 1);
    rig.screen.printText(std::string(80, '#'));
    return rig;
}

// Field 1: length 24 at row 11, column 33 (or a shorter field at the same place).
FieldSpec fieldSpec(int length = 24) { return {length, kRow, kColumn}; }

// What columns 33 to 69 show when `shown` stands from column 33: the blanked area
// ends at column 66, the '#' beyond it stay.
std::string area(const std::string& shown) {
    std::string text = shown;
    if (text.size() < kArea) text.resize(kArea, ' ');
    text.resize(kLookedAt, '#');
    return text;
}

struct CodeCase {
    const char* typed;
    std::string codes;
    std::string shown;  // from column 33
    Cursor cursor;
};

const Cursor kLineEnded{kRow + 1, 1};

void PrintTo(const CodeCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

const CodeCase kCodeCases[] = {
    {"", "", "", kLineEnded},
    {"    ", "", "", kLineEnded},
    {"27 64", "\x1b\x40", " 27  64", kLineEnded},
    {"  27    64  ", "\x1b\x40", " 27  64", kLineEnded},
    {"27 13 64", "\x1b\x40", " 27  64", kLineEnded},
    {"27 64 13", "\x1b\x40", " 27  64", kLineEnded},
    {"10 27 10", "\x1b", " 27", kLineEnded},
    {"27 26 64", "\x1b\x40", " 27  64", kLineEnded},
    {"26 25.6 &H1A", "", "", kLineEnded},
    {"12.7 13.4 9.5", "", "", kLineEnded},
    {"12.4 -0.4", std::string("\x0c\x00", 2), " 12  0", kLineEnded},
    {"255 0", std::string("\xff\x00", 2), " 255  0", kLineEnded},
    {"ESC NUL a", std::string(3, '\0'), " 0  0  0", kLineEnded},
    {"&H1B &h40", "\x1b\x40", " 27  64", kLineEnded},
    {"1E2 +5", "\x64\x05", " 100  5", kLineEnded},
    {"254.5", "\xff", " 255", kLineEnded},
    // Rounded as read, in double precision: in single precision 12.49999999 would be
    // 12.5 and round to 13, which is dropped.
    {"12.49999999", "\x0c", " 12", kLineEnded},
    // Twelve one-digit codes: 36 columns, beyond the blanked area, and no line end.
    {"1 2 3 4 5 6 7 8 9 1 2 3", "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x01\x02\x03",
     " 1  2  3  4  5  6  7  8  9  1  2  3 ", {kRow, kColumn + 36}},
    // Eight codes fill the field exactly (k = 0): nothing more is printed.
    {"1 2 3 4 5 6 7 8", "\x01\x02\x03\x04\x05\x06\x07\x08", " 1  2  3  4  5  6  7  8 ", {kRow, kColumn + 24}},
};

class EditCodeField : public ::testing::TestWithParam<CodeCase> {};

TEST_P(EditCodeField, ConvertsAndRedisplays) {
    const CodeCase& c = GetParam();
    ScreenRig rig;
    fieldOne(rig).press(c.typed).press("[Enter]");
    const FieldEnd end = editCodeField(rig.run, fieldSpec());
    EXPECT_EQ(end.status, EditStatus::Normal);
    EXPECT_EQ(end.text, c.codes);
    EXPECT_EQ(columns(rig, kRow, kColumn, kColumn + kLookedAt - 1), area(c.shown));
    EXPECT_EQ(cursorOf(rig), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Typed, EditCodeField, ::testing::ValuesIn(kCodeCases), PrintedName());

TEST(EditCodeFieldArea, IsBlankedFromTheFieldsStartForThirtyFourColumns) {
    ScreenRig rig;
    fieldOne(rig);
    EXPECT_THROW(editCodeField(rig.run, fieldSpec(12)), ScriptExhausted);  // waiting for the first key
    EXPECT_EQ(columns(rig, kRow, kColumn - 1, kColumn + kArea), "#" + std::string(kArea, ' ') + "#");
}

TEST(EditCodeFieldArea, ShorterFieldsBlankTheirLengthAfterTheCodes) {
    ScreenRig rig;
    rig.screen.locate(kRow + 1, 1);
    rig.screen.printText(std::string(80, '#'));  // the row the line end leads to
    fieldOne(rig).press("7[Enter]");
    EXPECT_EQ(editCodeField(rig.run, fieldSpec(12)).text, "\x07");
    EXPECT_EQ(columns(rig, kRow, kColumn, kColumn + kLookedAt - 1), area(" 7"));
    EXPECT_EQ(trimmed(rig.row(kRow + 1)), std::string(80, '#')) << "the line end writes nothing";
}

struct LeaveCase {
    const char* keys;
    EditStatus status;
};

TEST(EditCodeFieldLeave, EscapeAndBackPassOnWithNoCodesAndTheTextStillShown) {
    for (const LeaveCase c :
         {LeaveCase{"27 64[Esc]", EditStatus::Escape}, LeaveCase{"27 64[Back]", EditStatus::Back}}) {
        ScreenRig rig;
        fieldOne(rig).press(c.keys);
        const FieldEnd end = editCodeField(rig.run, fieldSpec());
        EXPECT_EQ(end.status, c.status) << c.keys;
        EXPECT_EQ(end.text, "") << c.keys;
        EXPECT_EQ(columns(rig, kRow, kColumn, kColumn + kLookedAt - 1), area("27 64")) << c.keys;
        EXPECT_EQ(cursorOf(rig), (Cursor{kRow, kColumn + 5})) << c.keys;
    }
}

struct FailCase {
    const char* typed;
    int code;
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

const FailCase kFailCases[] = {
    {"256", 5},      {"255.5", 5},    {"-1", 5},          {"-0.5", 5},    {"32767", 5},
    {"-32768", 5},   {"40000", 6},    {"32767.5", 6},     {"-32768.5", 6}, {"0E39", 6},
    {"1E39", 6},     {"&H10000", 6},  {"27 64 256", 5},   {"1 0E39 300", 6},
};

class EditCodeFieldFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(EditCodeFieldFailure, FailsAtTheTokenAndLeavesTheTypedText) {
    const FailCase& c = GetParam();
    ScreenRig rig;
    fieldOne(rig).press(c.typed).press("[Enter]");
    try {
        editCodeField(rig.run, fieldSpec());
        FAIL() << c.typed << " was accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.codeNumber(), c.code);
    }
    EXPECT_EQ(columns(rig, kRow, kColumn, kColumn + kLookedAt - 1), area(c.typed)) << "nothing redisplayed";
}

INSTANTIATE_TEST_SUITE_P(Typed, EditCodeFieldFailure, ::testing::ValuesIn(kFailCases), PrintedName());

}  // namespace
}  // namespace zr::test
