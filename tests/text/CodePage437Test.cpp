// The code page 437 table: the characters the cells show, the ASCII stand-ins, and
// the way back from typed characters.
#include <gtest/gtest.h>

#include <string>

#include "text/CodePage437.h"

namespace zr::test {
namespace {

// Checks the conversion between code page 437 bytes and Unicode in both directions, and the
// fallback to printable ASCII. Fixed samples pin single characters, while loops over the codes
// check rules that must hold for the whole table. The tests share no state and can run in any
// order.
TEST(CodePage437, CellCodesShowAsThePcCharacters) {
    const struct {
        int code;
        char32_t shown;
    } cases[] = {
        {0, U' '},      {1, U'\u263A'}, {3, U'\u2665'}, {7, U'\u2022'}, {8, U'\u25D8'}, {13, U'\u266A'},
        {27, U'\u2190'}, {31, U'\u25BC'}, {32, U' '},     {65, U'A'},     {126, U'~'},    {127, U'\u2302'},
        {128, U'\u00C7'}, {130, U'\u00E9'}, {155, U'\u00A2'}, {158, U'\u20A7'}, {176, U'\u2591'},
        {179, U'\u2502'}, {186, U'\u2551'}, {196, U'\u2500'}, {205, U'\u2550'}, {219, U'\u2588'},
        {224, U'\u03B1'}, {225, U'\u00DF'}, {254, U'\u25A0'}, {255, U'\u00A0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codePage437ToUnicode(static_cast<std::uint8_t>(c.code)), c.shown);
    }
}

// Code 0 is left out of the loop because it shows as a space, as 32 does, and the way back can
// give only one code for a character.
TEST(CodePage437, EveryCodeComesBackFromItsCharacter) {
    // Also shows that no two codes share a character.
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        const auto back = unicodeToCodePage437(codePage437ToUnicode(static_cast<std::uint8_t>(code)));
        // ASSERT leaves the test here, since reading an empty optional on the next line would be
        // undefined behaviour.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, code);
    }
}

TEST(CodePage437, CharactersOutsideTheCodePageHaveNoCode) {
    // U+0000 has no code although code 0 exists, because that cell shows a space.
    for (char32_t c : {U'\u20AC', U'\u00E3', U'\u2603', U'\U0001F600', U'\u0000'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_FALSE(unicodeToCodePage437(c).has_value());
    }
}

TEST(CodePage437, AsciiStandInsArePrintable) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const char c = codePage437ToAscii(static_cast<std::uint8_t>(code));
        EXPECT_GE(c, ' ');
        EXPECT_LE(c, '~');
        if (code >= 32 && code < 127) {
            EXPECT_EQ(c, code);
        }
    }
    EXPECT_EQ(codePage437ToAscii(0), ' ');
    EXPECT_EQ(codePage437ToAscii(130), 'e');
    EXPECT_EQ(codePage437ToAscii(196), '-');
    EXPECT_EQ(codePage437ToAscii(179), '|');
    EXPECT_EQ(codePage437ToAscii(205), '=');
    EXPECT_EQ(codePage437ToAscii(219), '#');
}

}  // namespace
}  // namespace zr::test
