// Messages show every byte that could act on the terminal as \xHH: C0 controls,
// DEL, C1 controls and bytes that are no valid UTF-8; what is shown stays as it is,
// and a text escaped once passes unchanged when escaped again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "text/MessageText.h"

namespace zr {
namespace {

// Runs texts through the escaping of terminal controls, the choice of character set from the
// environment, the stream and FILE outputs, and the cutting and quoting of user texts. Tables of
// cases become one GoogleTest test per row. Charset saves and restores the locale variables around
// each test, and MessageSinks builds on it to fix UTF-8 before anything is written. In the
// literals a doubled backslash is visible output, while a single one makes a raw byte.
struct EscapeCase {
    const char* name;
    std::string text;
    MessageCharset charset;
    std::string shown;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

using enum MessageCharset;

// The NUL case passes its length, 9, because a string built from the pointer alone would end at
// the NUL. Literals such as "a\x9b" "31m" are split because a hex escape takes every hex digit
// that follows, so 31 would join it. In UTF-8 a bad sequence is escaped byte by byte: E2 82 before
// z gives two escapes, and z stays.
const EscapeCase kEscapeCases[] = {
    {"PlainText", "saved B:ZR.CNF (/home/u/a b)", Utf8, "saved B:ZR.CNF (/home/u/a b)"},
    {"WindowTitle", "--print \x1b]2;X\x07", Utf8, "--print \\x1B]2;X\\x07"},
    {"LineEndTabAndNul", std::string("a\nb\tc\rd\0e", 9), Utf8, "a\\x0Ab\\x09c\\x0Dd\\x00e"},
    {"Delete", "a\x7f", Utf8, "a\\x7F"},
    {"BackslashStays", "C:\\DOS \\x1B", Utf8, "C:\\DOS \\x1B"},
    {"Utf8Kept", "/home/j\xc3\xbcrgen/\xe2\x82\xac/\xf0\x9f\x98\x80", Utf8, "/home/j\xc3\xbcrgen/\xe2\x82\xac/\xf0\x9f\x98\x80"},
    {"C1AsUtf8", "a\xc2\x9b" "31m\xc2\x85z", Utf8, "a\\xC2\\x9B31m\\xC2\\x85z"},
    {"FirstAboveC1Kept", "\xc2\xa0\xc2\xbf", Utf8, "\xc2\xa0\xc2\xbf"},
    {"LoneC1Byte", "a\x9b" "31m", Utf8, "a\\x9B31m"},
    {"LoneContinuationAndLead", "\x80\xc3", Utf8, "\\x80\\xC3"},
    {"CutSequenceBeforeAscii", "\xe2\x82z", Utf8, "\\xE2\\x82z"},
    {"Overlong", "\xc0\xaf\xe0\x80\xaf", Utf8, "\\xC0\\xAF\\xE0\\x80\\xAF"},
    {"Surrogate", "\xed\xa0\x80", Utf8, "\\xED\\xA0\\x80"},
    {"BeyondUnicode", "\xf4\x90\x80\x80\xf5\xff", Utf8, "\\xF4\\x90\\x80\\x80\\xF5\\xFF"},
    {"LastCodePointKept", "\xf4\x8f\xbf\xbf", Utf8, "\xf4\x8f\xbf\xbf"},
    {"SingleByteC1", "\x9b\x85\x9f", SingleByte, "\\x9B\\x85\\x9F"},
    {"SingleByteLatin1Kept", "J\xfcrgen \xa0\xff", SingleByte, "J\xfcrgen \xa0\xff"},
    {"SingleByteUtf8WithC1Byte", "\xc5\x9b\x1b", SingleByte, "\xc5\\x9B\\x1B"},
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ShowsControlsAsHexAndKeepsTheRest) {
    const EscapeCase& c = GetParam();
    const std::string shown = escapeControls(c.text, c.charset);
    EXPECT_EQ(shown, c.shown);
    // Holds because the escapes are plain ASCII and a backslash is kept as it is; doubling
    // backslashes would break it.
    EXPECT_EQ(escapeControls(shown, c.charset), shown) << "escaped twice";
}

INSTANTIATE_TEST_SUITE_P(MessageText, Escape, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The character set comes from the first locale setting that is set.
struct CharsetCase {
    const char* name;
    const char* all;
    const char* ctype;
    const char* lang;
    MessageCharset charset;
};

void PrintTo(const CharsetCase& c, std::ostream* out) { *out << c.name; }

// LC_ALL wins over LC_CTYPE, and that over LANG: with C in LC_ALL the UTF-8 names in the other two
// do not count. An empty value passes the choice on just as a missing one does.
const CharsetCase kCharsetCases[] = {
    {"NoneSet", nullptr, nullptr, nullptr, SingleByte},
    {"LangUtf8", nullptr, nullptr, "C.UTF-8", Utf8},
    {"LangLatin1", nullptr, nullptr, "de_DE.ISO-8859-1", SingleByte},
    {"CtypeBeforeLang", nullptr, "en_US.utf8", "POSIX", Utf8},
    {"AllBeforeTheRest", "C", "en_US.UTF-8", "en_US.UTF-8", SingleByte},
    {"EmptyCountsAsUnset", "", "", "en_GB.Utf-8", Utf8},
};

class Charset : public ::testing::TestWithParam<CharsetCase> {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied into a string because a later setenv may invalidate the pointer
            // from getenv. nullopt records a variable that was unset, as opposed to empty.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    // A null value removes the variable, which keeps the rows with nullptr apart from those with
    // an empty string.
    static void set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(Charset, ComesFromTheLocaleSettings) {
    const CharsetCase& c = GetParam();
    set("LC_ALL", c.all);
    set("LC_CTYPE", c.ctype);
    set("LANG", c.lang);
    EXPECT_EQ(messageCharset(), c.charset);
}

INSTANTIATE_TEST_SUITE_P(MessageText, Charset, ::testing::ValuesIn(kCharsetCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class MessageSinks : public Charset {
protected:
    void SetUp() override {
        // The base saves the variables first; setting LC_ALL before that would save the test's
        // value and put it back at the end.
        Charset::SetUp();
        set("LC_ALL", "C.UTF-8");
    }
};

// Lines are escaped whole, however the writes split them, so a UTF-8 character
// cut between two writes is kept; what has no line end goes out at the end.
TEST_F(MessageSinks, EscapedLinesEscapeEachLineAndKeepItsLineEnd) {
    std::ostringstream target;
    {
        // The inner block ends the life of lines before the last check, as the unfinished line
        // goes out only then.
        EscapedLines lines(target);
        std::ostream err(&lines);
        err << "zrconfig: j\xc3" << "\xbcrgen \x1b[2J" << '\n' << "Usage: zrconfig\n       --print";
        err.flush();
        // flush() does not release the unfinished line, so --print is still missing here.
        EXPECT_EQ(target.str(), "zrconfig: j\xc3\xbcrgen \\x1B[2J\nUsage: zrconfig\n");
        err << " \x07";
    }
    EXPECT_EQ(target.str(), "zrconfig: j\xc3\xbcrgen \\x1B[2J\nUsage: zrconfig\n       --print \\x07");
}

TEST_F(MessageSinks, AMessageLineIsOneLineWhateverItHolds) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    writeMessageLine(stream, "zrconfig: no ZR.EXE in /tmp/\x1b]0;title\x07\nzrconfig: saved\xc2\x9b");
    // buffer and size are valid only after the stream is flushed or closed, and the memory is the
    // caller's to free.
    std::fclose(stream);
    const std::string written(buffer, size);
    std::free(buffer);
    EXPECT_EQ(written, "zrconfig: no ZR.EXE in /tmp/\\x1B]0;title\\x07\\x0Azrconfig: saved\\xC2\\x9B\n");
}

// A text the user gave stands as it is where it is one word, else in the quotes
// the shell would take: what is empty, or has a blank or a quote, stays visible
// and one piece.
struct CutCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

// Must stay above kCutCases, since these objects are initialised from top to bottom and the table
// copies the strings.
const std::string k64(64, 'a');
// 63 letters and then a character that is escaped into four.
const std::string k63(63, 'a');

// The limit of 64 counts characters after escaping. Twenty ESC bytes become 80 characters, of
// which 16 whole escapes fill the 64. 63 letters plus an escape of four make 67, so the escape is
// dropped whole. 65 two-byte letters are cut to 64, which is 128 bytes.
const CutCase kCutCases[] = {
    {"ShortStays", "office", "office"},
    {"SixtyFourStay", k64, k64},
    {"SixtyFiveAreCut", k64 + "b", k64 + "..."},
    {"EscapedBeforeCounted", std::string(20, '\x1b'), std::string("\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B...")},
    {"AnEscapeIsNeverCutInTwo", k63 + "\x07", k63 + "..."},
    {"Utf8LettersCountOnce", [] { std::string t; for (int i = 0; i < 65; ++i) t += "\xc3\xbc"; return t; }(),
     [] { std::string t; for (int i = 0; i < 64; ++i) t += "\xc3\xbc"; return t + "..."; }()},
};

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, EscapesFirstThenCutsAfterSixtyFourCharacters) {
    const std::string shown = shownText(GetParam().text);
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(escapeControls(shown), shown) << "what is shown passes the escaping unchanged";
}

INSTANTIATE_TEST_SUITE_P(MessageText, Cut, ::testing::ValuesIn(kCutCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ShownWord, QuotesOnlyWhatWouldNotReadAsOneWord) {
    // A blank or a double quote leads to single quotes, a single quote alone to double quotes.
    // With both kinds, single quotes enclose the text and each inner one is written '\'' , which
    // closes, adds an escaped quote and reopens. A backslash by itself needs no quotes.
    const std::pair<std::string, std::string> cases[] = {
        {"E", "E"},
        {"B:ZR.CNF", "B:ZR.CNF"},
        {"\\x1B]2;X\\x07", "\\x1B]2;X\\x07"},
        {"", "''"},
        {"printer=x y", "'printer=x y'"},
        {"ESC \"&k2S", "'ESC \"&k2S'"},
        {"it's", "\"it's\""},
        {"'a\"b'", "''\\''a\"b'\\'''"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(shownWord(text), shown) << text;
}

}  // namespace
}  // namespace zr
