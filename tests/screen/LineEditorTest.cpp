// The field line editor: blanking, echo, upper-casing, the accepted range, the
// length limit, Backspace, and the four ways a field ends.
#include <gtest/gtest.h>

#include <cctype>

#include "screen/LineEditor.h"
#include "tests/screen/ScreenRig.h"

namespace zr::test {
namespace {

constexpr int kRow = 12;
// Must stay above 1, because the tests also look at the cell to the left of the field.
constexpr int kColumn = 33;

// One run of the editor: the script goes in, and status, text, screen cells and cursor are checked
// together. The text and the cells can differ, since Escape and Back return an empty text while
// the typed characters stay on the screen.
struct EditCase {
    const char* name;
    int length;
    const char* keys;
    EditStatus status;
    std::string result;
    std::string field;  // what the field's cells show afterwards
    // Enter with text moves to column 1 two rows below the field. Enter on an empty field returns
    // to the field's first column, and Escape or Back leaves the cursor after the last character
    // typed.
    Cursor cursor;
};

// GoogleTest finds this through the namespace of EditCase, so it must stay beside the type. A
// failure then names the key script.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.keys; }

// In the row with bytes above 122, 123 becomes 91 "[", 127 becomes 95 "_", 128 becomes 96 and 154
// becomes 122 "z", all accepted. 155 becomes 123 and 255 becomes 223, still too high, so both are
// dropped. The subtraction happens once, which is why "z" stays lower case there.
const EditCase kEditCases[] = {
    {"Enter at once", 5, "[Enter]", EditStatus::Normal, "", "     ", {kRow, kColumn}},
    {"typed and deleted again", 5, "AB[BS][BS][Enter]", EditStatus::Normal, "", "     ", {kRow, kColumn}},
    {"Backspace, then a new character", 5, "AB[BS]C[Enter]", EditStatus::Normal, "AC", "AC   ", {kRow + 2, 1}},
    {"Backspaces blank from the last one backwards", 5, "ABC[BS][BS]X[Enter]", EditStatus::Normal, "AX",
     "AX   ", {kRow + 2, 1}},
    {"Backspace with nothing typed", 5, "[BS]A[Enter]", EditStatus::Normal, "A", "A    ", {kRow + 2, 1}},
    {"Escape after typing", 5, "AB[Esc]", EditStatus::Escape, "", "AB   ", {kRow, kColumn + 2}},
    {"Ctrl+Left arrow after typing", 5, "AB[Back]", EditStatus::Back, "", "AB   ", {kRow, kColumn + 2}},
    {"other extended keys do nothing", 5, "A[Right][Left][Up][Down][Home][F8]B[Enter]", EditStatus::Normal, "AB",
     "AB   ", {kRow + 2, 1}},
    {"a field of length 1 takes one character", 1, "ABC[Enter]", EditStatus::Normal, "A", "A", {kRow + 2, 1}},
    {"a full field ignores characters until Backspace", 3, "ABCD[BS]E[Enter]", EditStatus::Normal, "ABE", "ABE",
     {kRow + 2, 1}},
    {"lower case is upper-cased", 5, "ab z[Enter]", EditStatus::Normal, "AB Z", "AB Z ", {kRow + 2, 1}},
    {"bytes above 122 are lowered by 32 and checked again", 6, "[#123][#127][#128][#154][#155][#255][Enter]",
     EditStatus::Normal, "[_`z", "[_`z  ", {kRow + 2, 1}},
    {"control bytes are ignored, the blank is taken", 5, "[#9][#1][#31][#7] [#12][Enter]", EditStatus::Normal, " ",
     "     ", {kRow + 2, 1}},
    {"punctuation and digits as typed", 5, "1.&%,[Enter]", EditStatus::Normal, "1.&%,", "1.&%,", {kRow + 2, 1}},
};

class EditLine : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLine, Ends) {
    const EditCase& c = GetParam();
    ScreenRig rig;
    rig.screen.locate(kRow, 1);
    // Dots over the whole row make a write outside the field visible.
    rig.screen.printText(std::string(80, '.'));
    rig.press(c.keys);

    const FieldEnd end = editLine(rig.run, {c.length, kRow, kColumn});

    EXPECT_EQ(end.status, c.status);
    EXPECT_EQ(end.text, c.result);
    // Reads one cell more on each side; both must still hold their dot, even after keys beyond the
    // field's length.
    EXPECT_EQ(columns(rig, kRow, kColumn - 1, kColumn + c.length), "." + c.field + ".");
    EXPECT_EQ(cursorOf(rig), c.cursor);
    EXPECT_EQ(rig.keys.remaining(), 0u) << "every key of the script is taken in order";
}

INSTANTIATE_TEST_SUITE_P(Cases, EditLine, ::testing::ValuesIn(kEditCases),
                         [](const auto& testInfo) {
                             // GoogleTest wants test names unique and without blanks or
                             // punctuation. Case names must therefore still differ once those are
                             // dropped.
                             std::string name;
                             for (const char* p = testInfo.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A bound key delivers its string as if typed, so each one here counts as an ordinary character of
// the field.
TEST(EditLineKeys, FunctionKeysBoundToDigitsTypeTheirDigits) {
    ScreenRig rig;
    for (int n = 1; n <= 7; ++n) rig.keyboard.bindFunctionKey(n, std::string(1, static_cast<char>('0' + n)));
    rig.press("[F2][F7] [F1][Enter]");
    EXPECT_EQ(editLine(rig.run, {12, kRow, kColumn}).text, "27 1");
    EXPECT_EQ(columns(rig, kRow, kColumn, kColumn + 3), "27 1");
}

// An editor that emptied the key buffer on entry or exit would lose 34, and the second call would
// find no keys.
TEST(EditLineKeys, KeysTypedAheadAreTakenInOrderAndLeftForTheNextField) {
    ScreenRig rig;
    rig.press("12[Enter]34[Enter]");
    EXPECT_EQ(editLine(rig.run, {3, kRow, kColumn}).text, "12");
    EXPECT_EQ(editLine(rig.run, {3, kRow + 1, kColumn}).text, "34");
}

// The script pauses twice, before Y and before Enter, and each pause must cost exactly one wait.
TEST(EditLineKeys, WaitsForKeysThatComeLater) {
    ScreenRig rig;
    rig.press("[Hold]Y[Hold][Enter]");
    EXPECT_EQ(editLine(rig.run, {3, kRow, kColumn}).text, "Y");
    EXPECT_EQ(rig.keys.waits(), 2);
}

TEST(EditLineKeys, BlanksTheFieldBeforeTheFirstKey) {
    ScreenRig rig;
    rig.screen.locate(kRow, 1);
    rig.screen.printText(std::string(80, '_'));
    // The script is empty: the editor waits for the first key, and the test ends
    // there to look at the screen.
    EXPECT_THROW(editLine(rig.run, {4, kRow, kColumn}), ScriptExhausted);
    // Only columns 33 to 36 are blanked; the underscores at 32 and 37 stay.
    EXPECT_EQ(columns(rig, kRow, kColumn - 1, kColumn + 4), "_    _");
    EXPECT_EQ(cursorOf(rig), (Cursor{kRow, kColumn}));
}

}  // namespace
}  // namespace zr::test
