// The key strings of real terminfo entries, decoded with what the decoder takes
// from the entry: every named key of every installed terminal type gives its PC key.
// Where an entry differs from the common forms (rxvt's Ctrl+Shift+Left as ESC O D,
// the Linux console's Shift+Tab as ESC Tab) the entry must win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "terminal/KeyDecoder.h"
#include "terminal/Terminfo.h"

namespace zr::test {
namespace {

struct Expected {
    std::string name;
    Key key;
};

Key ext(int scan) { return Key{0, static_cast<std::uint8_t>(scan)}; }

std::vector<Expected> expectedKeys() {
    std::vector<Expected> keys = {
        {"kcuu1", ext(72)}, {"kcud1", ext(80)}, {"kcuf1", ext(77)}, {"kcub1", ext(75)},  {"khome", ext(71)},
        {"kend", ext(79)},  {"kpp", ext(73)},   {"knp", ext(81)},   {"kich1", ext(82)},  {"kdch1", ext(83)},
        {"kcbt", ext(15)},  {"kbs", {8, 14}},   {"kf11", ext(133)}, {"kf12", ext(134)},
    };
    for (int n = 1; n <= 10; ++n) keys.push_back({"kf" + std::to_string(n), ext(58 + n)});
    // Per key: the name's stem, plain (also Shift), Ctrl, Alt.
    const struct {
        const char* stem;
        int plain, ctrl, alt;
    } families[] = {
        {"kUP", 72, 141, 152},  {"kDN", 80, 145, 160},  {"kLFT", 75, 115, 155}, {"kRIT", 77, 116, 157},
        {"kHOM", 71, 119, 151}, {"kEND", 79, 117, 159}, {"kPRV", 73, 132, 153}, {"kNXT", 81, 118, 161},
        {"kIC", 82, 146, 162},  {"kDC", 83, 147, 163},
    };
    for (const auto& f : families) {
        keys.push_back({f.stem, ext(f.plain)});                      // Shift
        keys.push_back({std::string(f.stem) + "3", ext(f.alt)});     // Alt
        keys.push_back({std::string(f.stem) + "4", ext(f.alt)});     // Shift+Alt
        keys.push_back({std::string(f.stem) + "5", ext(f.ctrl)});    // Ctrl
        keys.push_back({std::string(f.stem) + "6", ext(f.ctrl)});    // Ctrl+Shift
        keys.push_back({std::string(f.stem) + "7", ext(f.alt)});     // Ctrl+Alt
    }
    return keys;
}

class TerminfoKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminfoKeys, EveryNamedKeyDecodesToItsPcKey) {
    std::string error;
    const auto terminal = describeTerminal(GetParam(), error);
    if (!terminal) GTEST_SKIP() << error;

    KeyDecoder decoder;
    addDescribedKeys(decoder, *terminal);
    int found = 0;
    for (const Expected& expected : expectedKeys()) {
        const auto named = std::find_if(terminal->keys.begin(), terminal->keys.end(),
                                        [&](const NamedSequence& s) { return s.capability == expected.name; });
        if (named == terminal->keys.end()) continue;
        ++found;
        SCOPED_TRACE(expected.name);
        std::vector<Key> keys;
        decoder.feed(named->bytes, keys);
        decoder.expire(keys);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].code, expected.key.code);
        EXPECT_EQ(keys[0].scan, expected.key.scan);
    }
    // Every entry here names at least the cursor keys and F1 to F10.
    EXPECT_GE(found, 14);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoKeys,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen", "rxvt", "rxvt-unicode",
                                           "linux", "vt220"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace zr::test
