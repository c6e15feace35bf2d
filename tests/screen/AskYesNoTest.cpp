// The single-key yes/no answer of the confirmation.
#include <gtest/gtest.h>

#include "screen/EditSequence.h"
#include "tests/doubles/CaseNames.h"
#include "tests/screen/ScreenRig.h"

namespace zr::test {
namespace {

struct AnswerCase {
    const char* keys;
    const char* defaultAnswer;
    EditStatus status;
    std::string answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.keys << " (default " << c.defaultAnswer << ")"; }

const AnswerCase kAnswerCases[] = {
    {"[Hold]y", "Y", EditStatus::Yes, "Y"},
    {"[Hold]Y", "Y", EditStatus::Yes, "Y"},
    {"[Hold]n", "Y", EditStatus::Normal, "N"},
    {"[Hold]N", "Y", EditStatus::Normal, "N"},
    {"[Hold][Enter]", "Y", EditStatus::Yes, "Y"},
    {"[Hold][Enter]", "N", EditStatus::Normal, "N"},
    {"[Hold][Back]", "Y", EditStatus::Back, ""},
    {"[Hold][Esc]", "Y", EditStatus::Escape, "\x1b"},
    // Every other key is ignored; each new key is read with keys typed ahead thrown away.
    {"[Hold]7[Hold]X[Hold] [Hold][Right][Hold][Left][Hold][F8][Hold][#9][Hold]y", "Y", EditStatus::Yes, "Y"},
    {"n[Hold]y", "Y", EditStatus::Yes, "Y"},
    {"[Hold]7yy[Hold]n", "Y", EditStatus::Normal, "N"},
};

class AskYesNo : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AskYesNo, Answers) {
    const AnswerCase& c = GetParam();
    ScreenRig rig;
    rig.screen.locate(23, 1);
    rig.screen.printText("Is change Correct(Y/N)");
    const std::vector<std::string> before = rig.rows();
    rig.press(c.keys);

    const FieldEnd answer = askYesNo(rig.run, c.defaultAnswer);

    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.text, c.answer);
    EXPECT_EQ(rig.rows(), before) << "the answer is not shown";
    EXPECT_EQ(cursorOf(rig), (Cursor{23, 23}));
    EXPECT_EQ(rig.keys.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, AskYesNo, ::testing::ValuesIn(kAnswerCases), PrintedName());

}  // namespace
}  // namespace zr::test
