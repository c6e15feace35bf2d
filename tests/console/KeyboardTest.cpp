#include <gtest/gtest.h>

#include "tests/doubles/CaseNames.h"
#include "tests/console/Console.h"

namespace zr::test {
namespace {

Bytes extended(int scan) { return Bytes{'\0', static_cast<char>(scan)}; }

// Every key the keyboard gives until it has none waiting (at most limit).
std::vector<Bytes> drain(Keyboard& keyboard, int limit = 40) {
    std::vector<Bytes> keys;
    for (Bytes k = polled(keyboard); !k.empty() && limit-- > 0; k = polled(keyboard)) keys.push_back(k);
    return keys;
}

void bindDigits(Keyboard& keyboard) {
    for (int key = 1; key <= 7; ++key) keyboard.bindFunctionKey(key, oneByte('0' + key));
}

// --- pollKey ----------------------------------------------------------------------

struct PollCase {
    const char* name;
    Key key;
    Bytes expected;
};

class PollOneKey : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollOneKey, GivesTheKeyAsBytes) {
    const PollCase& c = GetParam();
    Console con;
    bindDigits(con.keyboard);
    con.keys.key(c.key.code, c.key.scan);
    EXPECT_EQ(polled(con.keyboard), c.expected);
    EXPECT_EQ(polled(con.keyboard), Bytes()) << "one key gives one result";
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, PollOneKey,
    ::testing::Values(PollCase{"letter", {'a', 30}, "a"}, PollCase{"enter", {13, 28}, "\r"},
                      PollCase{"high_byte", {200, 0}, oneByte(200)},
                      PollCase{"code_wins_over_function_scan", {'x', 59}, "x"},
                      PollCase{"ctrl_left", {0, 115}, extended(115)}, PollCase{"bound_f1", {0, 59}, "1"},
                      PollCase{"bound_f7", {0, 65}, "7"}, PollCase{"unbound_f8", {0, 66}, extended(66)},
                      PollCase{"unbound_f10", {0, 68}, extended(68)}, PollCase{"shifted_f1", {0, 84}, extended(84)},
                      PollCase{"scan_58", {0, 58}, extended(58)}, PollCase{"scan_69", {0, 69}, extended(69)}),
    CaseName());

TEST(Keyboard, PollWithNoKeyGivesTheEmptyKeyWithoutWaiting) {
    Console con;
    EXPECT_EQ(polled(con.keyboard), Bytes());
    EXPECT_EQ(con.keys.waits(), 0);
    EXPECT_TRUE(con.clock.pauses().empty());
}

TEST(Keyboard, FunctionKeyTextComesByteByByteBeforeFurtherKeys) {
    Console con;
    con.keyboard.bindFunctionKey(10, "ABC");
    con.keys.functionKey(10).type("z");
    EXPECT_EQ(drain(con.keyboard), (std::vector<Bytes>{"A", "B", "C", "z"}));
}

TEST(Keyboard, CtrlBreakBetweenPollsLosesTheRestOfTheText) {
    Console con;
    con.keyboard.bindFunctionKey(2, "ABC");
    con.keys.functionKey(2).type("z");
    EXPECT_EQ(polled(con.keyboard), "A");
    con.keys.injectBreak();
    EXPECT_EQ(drain(con.keyboard), (std::vector<Bytes>{"\x03", "z"}));
}

TEST(Keyboard, CtrlBreakComesBeforeAWaitingKey) {
    Console con;
    con.keys.type("a").ctrlBreak().type("b");
    EXPECT_EQ(drain(con.keyboard), (std::vector<Bytes>{"a", "\x03", "b"}));
    con.keys.injectBreak();
    con.keys.injectBreak();
    EXPECT_EQ(drain(con.keyboard), (std::vector<Bytes>{"\x03"})) << "breaks before one poll are one break";
}

TEST(Keyboard, BoundTextKeepsItsFirstFifteenBytes) {
    Console con;
    con.keyboard.bindFunctionKey(3, "abcdefghijklmnopqrst");
    EXPECT_EQ(con.keyLine.texts[2], "abcdefghijklmno");
    con.keys.functionKey(3);
    std::string delivered;
    for (const Bytes& key : drain(con.keyboard)) delivered += key;
    EXPECT_EQ(delivered, "abcdefghijklmno");
}

TEST(Keyboard, EmptyTextUnbindsTheKey) {
    Console con;
    bindDigits(con.keyboard);
    con.keyboard.bindFunctionKey(1, "");
    con.keys.functionKey(1);
    EXPECT_EQ(polled(con.keyboard), extended(59));
}

class BadKeyNumber : public ::testing::TestWithParam<int> {};

TEST_P(BadKeyNumber, FailsWithCode5AndChangesNothing) {
    Console con;
    bindDigits(con.keyboard);
    con.keyboard.setKeyLineVisible(true);
    const auto texts = con.keyLine.texts;
    const auto rows = con.display.rows();
    const int operations = con.display.operations();
    expectIllegalCall([&] { con.keyboard.bindFunctionKey(GetParam(), "x"); });
    EXPECT_EQ(con.keyLine.texts, texts);
    EXPECT_EQ(con.display.rows(), rows);
    EXPECT_EQ(con.display.operations(), operations);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, BadKeyNumber, ::testing::Values(0, 11, -1, 256), PrintedName());

TEST(Keyboard, WaitForKeyIdlesBetweenEmptyPolls) {
    Console con;
    con.keys.hold().hold().type("k");
    EXPECT_EQ(keys::keyText(con.keyboard.waitForKey()), "k");
    EXPECT_EQ(con.keys.waits(), 2);
    EXPECT_THROW(con.keyboard.waitForKey(), ScriptExhausted);
}

// --- the function-key line --------------------------------------------------------

TEST(KeyLine, ShownLineHasOneLabelPerKey) {
    Console con;
    bindDigits(con.keyboard);
    con.keyboard.bindFunctionKey(8, "ABCDEFGH");
    con.keyboard.bindFunctionKey(9, "X\rY");
    con.screen.locate(12, 34);
    con.keyboard.setKeyLineVisible(true);
    EXPECT_EQ(con.display.row(25),
              "11      22      33      44      55      66      77      8ABCDEF 9X" "\x1b" "Y    0       ");
    for (int col = 1; col <= 80; ++col) {
        const int inLabel = (col - 1) % 8;  // 0 is the digit
        const int key = (col - 1) / 8 + 1;
        const std::size_t textLength = key <= 7 ? 1 : key == 8 ? 6 : key == 9 ? 3 : 0;
        const int attr = inLabel >= 1 && static_cast<std::size_t>(inLabel) <= textLength ? 112 : 7;
        EXPECT_EQ(con.display.cell(25, col).attr, attr) << "column " << col;
    }
    expectCursorAt(con, 12, 34);
}

TEST(KeyLine, RebindingRedrawsTheShownLine) {
    Console con;
    con.keyboard.setKeyLineVisible(true);
    con.keyboard.bindFunctionKey(2, "Hi");
    EXPECT_EQ(con.display.row(25).substr(0, 24), "1       2Hi     3       ");
}

TEST(KeyLine, HiddenLineIsBlankCellsAndHidingTwiceDoesNothing) {
    Console con;
    bindDigits(con.keyboard);
    con.keyboard.setKeyLineVisible(true);
    con.screen.locate(5, 5);
    con.keyboard.setKeyLineVisible(false);
    for (int col = 1; col <= 80; ++col) {
        EXPECT_EQ(con.display.cell(25, col).code, 0) << col;
        EXPECT_EQ(con.display.cell(25, col).attr, 7) << col;
    }
    expectCursorAt(con, 5, 5);
    const int operations = con.display.operations();
    con.keyboard.setKeyLineVisible(false);
    EXPECT_EQ(con.display.operations(), operations);
}

TEST(KeyLine, BindingWhileHiddenBlanksRow25) {
    Console con;
    con.screen.locate(25, 1);
    con.screen.printText("bottom");
    con.keyboard.bindFunctionKey(1, "1");
    EXPECT_EQ(con.display.row(25), std::string(80, ' '));
    expectCursorAt(con, 25, 7);
}

// --- readKeyFlushed ---------------------------------------------------------------

struct ReadCase {
    const char* name;
    Key key;
    Bytes expected;
    EditStatus status;
};

class ReadKey : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadKey, UpperCasesAndReportsEscape) {
    const ReadCase& c = GetParam();
    Console con;
    con.keys.hold().key(c.key.code, c.key.scan);
    const KeyRead read = con.keyboard.readKeyFlushed();
    EXPECT_EQ(keys::keyText(read.key), c.expected);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(con.clock.count(Keyboard::kFlushPause.name), 1) << "no key typed ahead: one pause";
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, ReadKey,
    ::testing::Values(ReadCase{"lower_a", {'a', 30}, "A", EditStatus::Normal},
                      ReadCase{"upper_a", {'A', 30}, "A", EditStatus::Normal},
                      ReadCase{"lower_z", {'z', 44}, "Z", EditStatus::Normal},
                      ReadCase{"byte_96", {96, 41}, oneByte(96), EditStatus::Normal},
                      ReadCase{"byte_97", {97, 0}, oneByte(65), EditStatus::Normal},
                      ReadCase{"byte_123", {123, 26}, oneByte(91), EditStatus::Normal},
                      ReadCase{"byte_255", {255, 0}, oneByte(223), EditStatus::Normal},
                      ReadCase{"escape", {27, 1}, "\x1b", EditStatus::Escape},
                      ReadCase{"enter", {13, 28}, "\r", EditStatus::Normal},
                      ReadCase{"extended_unchanged", {0, 115}, extended(115), EditStatus::Normal}),
    CaseName());

TEST(Keyboard, ReadKeyFlushedThrowsAwayKeysTypedAhead) {
    Console con;
    con.keys.type("xyz").hold().type("b");
    const KeyRead read = con.keyboard.readKeyFlushed();
    EXPECT_EQ(keys::keyText(read.key), "B");
    EXPECT_EQ(read.status, EditStatus::Normal);
    EXPECT_EQ(con.clock.count("key flush"), 2) << "a pause, the keys, one more pause";
    EXPECT_EQ(con.clock.pauses().size(), 2u);
    EXPECT_EQ(con.keys.remaining(), 0u);
}

// A keyboard flooded with keys: `waiting` keys typed ahead, more coming in during
// every pause, and the Q pressed once the program waits for a key.
class Flood : public KeyboardDevice {
public:
    long waiting = 0;
    long taken = 0;  // keys of the flood the keyboard took

    bool keyWaiting() override { return waiting > 0 || answer_; }
    Key takeKey() override {
        if (waiting > 0) {
            --waiting;
            ++taken;
            return {'x', 45};
        }
        answer_ = false;
        return {'q', 16};
    }
    bool takeBreak() override { return false; }
    void waitForInput() override { answer_ = true; }

private:
    bool answer_ = false;
};

struct FloodCase {
    const char* name;
    long typedAhead;
    long duringEachPause;
};

class FlushOfAFlood : public ::testing::TestWithParam<FloodCase> {};

TEST_P(FlushOfAFlood, TakesTwoPausesWhateverTheNumberOfKeys) {
    const FloodCase& c = GetParam();
    VirtualDisplay display(80, false);
    FakeClock clock;
    Flood flood;
    WiredConsole console(display, flood, clock);
    Keyboard& keyboard = console.keyboard;
    flood.waiting = c.typedAhead;
    clock.onPause = [&](const std::string&) { flood.waiting += c.duringEachPause; };

    const KeyRead read = keyboard.readKeyFlushed();
    EXPECT_EQ(keys::keyText(read.key), "Q") << "the key pressed after the flush";
    EXPECT_EQ(clock.count(Keyboard::kFlushPause.name), 2);
    EXPECT_EQ(clock.pauses().size(), 2u);
    EXPECT_EQ(flood.waiting, 0) << "every key typed ahead is thrown away";
    EXPECT_EQ(flood.taken, c.typedAhead + 2 * c.duringEachPause);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, FlushOfAFlood,
                         ::testing::Values(FloodCase{"one_key", 1, 0}, FloodCase{"sixteen_thousand_keys", 16000, 0},
                                           FloodCase{"keys_during_each_pause", 0, 50},
                                           FloodCase{"a_flood_and_keys_during_each_pause", 16000, 500}),
                         CaseName());

TEST(Keyboard, ReadKeyFlushedThrowsAwayARunningFunctionKeyText) {
    Console con;
    con.keyboard.bindFunctionKey(1, "ABC");
    con.keys.functionKey(1);
    EXPECT_EQ(polled(con.keyboard), "A");
    con.keys.hold().type("q");
    EXPECT_EQ(keys::keyText(con.keyboard.readKeyFlushed().key), "Q");
    EXPECT_EQ(con.clock.count("key flush"), 2);
}

class BreakBeforeRead : public ::testing::TestWithParam<bool> {};

TEST_P(BreakBeforeRead, IsFlushed) {
    Console con;
    if (GetParam())
        con.keys.injectBreak();  // noticed at once
    else
        con.keys.ctrlBreak();  // noticed when the keyboard is next looked at
    con.keys.hold().type("q");
    EXPECT_EQ(keys::keyText(con.keyboard.readKeyFlushed().key), "Q");
    EXPECT_EQ(con.clock.count("key flush"), 2);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, BreakBeforeRead, ::testing::Bool(), [](const auto& testCase) {
    return std::string(testCase.param ? "NoticedAtOnce" : "NoticedAtTheNextLook");
});

TEST(Keyboard, BreakDuringTheWaitIsReturnedAsByte3) {
    Console con;
    con.keys.hold().ctrlBreak().type("q");
    const KeyRead read = con.keyboard.readKeyFlushed();
    EXPECT_EQ(keys::keyText(read.key), "\x03");
    EXPECT_EQ(read.status, EditStatus::Normal);
    EXPECT_EQ(polled(con.keyboard), "q");
}

}  // namespace
}  // namespace zr::test
