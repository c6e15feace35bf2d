// Thousands of keys at once (a paste, or keys typed ahead faster than the screen
// follows): every field takes its keys in order and none is lost, whether the burst
// comes at the first field or already while the configuration is being loaded.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// The keys of all eight fields: Backspace/digit cycles, a field typed past its
// length, a colour and an answer that are asked again. [BS] goes out as DEL (127).
std::string burst() {
    std::string keys;
    // Field 1 (24 columns): typed and rubbed out a thousand times, then 24
    // characters that fill it and two thousand more that it ignores.
    keys += repeated("9[BS]", 1000) + "27 64 " + repeated("2 ", 9) + repeated("3 ", 1000) + "[Enter]";
    keys += "12[Enter]";
    keys += repeated("5[BS]", 300) + "[Enter]";  // field 3 ends up empty
    keys += "1 2 3[Enter]";
    keys += "8[Enter]3[Enter]";  // colour 8 is asked again
    keys += "5[Enter]";
    keys += "x[Enter]y[Enter]";  // X is asked again
    keys += "n[Enter]";
    return keys;
}

const Entries kBurstEntries = {"\x1b@\x02\x02\x02\x02\x02\x02\x02\x02\x02", "\x0c", "", "\x01\x02\x03",
                               " 3",  " 5",  "Y", "N"};

// Whether the burst comes while the configuration is loaded (right after the
// drive letter) or once field 1 is being edited.
class Paste : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ZR_REQUIRE_TMUX(); }
};

TEST_P(Paste, ABurstOfKeysIsTakenInOrderWithNoLoss) {
    const bool whileLoading = GetParam();
    ConfigRun run;
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    if (!whileLoading) {
        ASSERT_TRUE(run.atField(1)) << run.session().dump();
    }
    const std::string keys = burst();
    ASSERT_GT(test::terminalBytes(keys).size(), 4000u);
    run.type(keys);

    // Generous: the program answers in well under a second.
    ASSERT_TRUE(run.atQuestion(30s)) << run.session().dump();
    EXPECT_EQ(run.session().row(11).substr(32, 24), " 27  64  2  2  2  2  2  ") << run.session().dump();
    run.session().sendKeys({"Enter"});
    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(run.mainProgramRan());
    EXPECT_EQ(hexOf(readBytes(run.configFile())), hexOf(configFileOf(kBurstEntries)));
}

std::string momentName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WhileLoading" : "AtTheFirstField";
}

INSTANTIATE_TEST_SUITE_P(Moments, Paste, ::testing::Values(false, true), momentName);

}  // namespace
}  // namespace zr::e2e
