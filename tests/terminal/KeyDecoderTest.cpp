// The terminal key decoder: what today's terminals send for each key, in, and the
// PC keyboard's (character code, scan code), out. Each sequence is also fed one
// byte at a time, as a slow line or a split read delivers it.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "terminal/KeyDecoder.h"
#include "terminal/LinuxConsole.h"

namespace zr {

// Table rows pair raw input bytes with the keys expected from them, and expectDecodes runs each
// row through new decoders, so no row depends on the one before. Tests that need state to last
// between reads, a modifier probe or added sequences drive a KeyDecoder directly. In both styles
// feed appends finished keys to the caller's vector, and expire plays the end of the wait that
// settles whatever is still held. PrintTo lets failures show a key as two numbers; it sits in zr
// beside Key because gtest finds it by argument-dependent lookup.
void PrintTo(const Key& key, std::ostream* out) { *out << "(" << int(key.code) << ", " << int(key.scan) << ")"; }

namespace test {
namespace {

using Keys = std::vector<Key>;

// Code 0 marks a key without a character, so the scan code alone identifies it: ext(75) is Left
// and ext(115) is Ctrl+Left.
Key ext(int scan) { return Key{0, static_cast<std::uint8_t>(scan)}; }
// A key with a character carries both halves. Scan 0 is passed for characters that come from no
// particular key, such as the code page 437 ones decoded from UTF-8.
Key chr(int code, int scan) { return Key{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(scan)}; }

const Key kEscape = chr(27, 1);

struct Case {
    const char* terminal;
    const char* what;
    // A std::string rather than a C string, because the Ctrl+Space row holds a single zero byte,
    // which a literal would end at.
    std::string bytes;
    // An empty list is a real expectation: the bytes must be consumed without giving a key.
    Keys keys;
};

std::string printable(const std::string& bytes) {
    std::string out;
    // Reading through unsigned char keeps bytes from 128 up positive where char is signed, so they
    // reach the numeric branch by their true value. "\x1b[D" comes out as "ESC [ D ".
    for (unsigned char c : bytes) {
        if (c == 27)
            out += "ESC ";
        else if (c < 32 || c >= 127)
            out += "\\x" + std::to_string(c) + " ";
        else
            out += std::string(1, static_cast<char>(c)) + " ";
    }
    return out;
}

// Everything at once, then the wait for more is over.
Keys decodeWhole(KeyDecoder& decoder, const std::string& bytes) {
    Keys keys;
    decoder.feed(bytes, keys);
    // A lone ESC or an unfinished sequence is only decided here; a complete sequence has given its
    // key in feed already. The decoder belongs to the caller, who may have prepared it with extra
    // sequences and may check pending() afterwards.
    decoder.expire(keys);
    return keys;
}

Keys decodeByteByByte(KeyDecoder& decoder, const std::string& bytes) {
    Keys keys;
    // The one-character string has an explicit length, so a zero byte is passed on too. No expire
    // runs between the bytes: it would end the wait after ESC and turn "\x1b[D" into Escape
    // followed by two characters.
    for (char c : bytes) decoder.feed(std::string(1, c), keys);
    decoder.expire(keys);
    return keys;
}

// The terminal key whose plain PC scan code this is.
TermKey cursorKeyOf(int plainScan) {
    // A reverse lookup: each cursor key is translated without modifiers until one gives the wanted
    // scan code, so 75 finds Left.
    for (TermKey key : {TermKey::Home, TermKey::Up, TermKey::PageUp, TermKey::Left, TermKey::Right, TermKey::End,
                        TermKey::Down, TermKey::PageDown, TermKey::Insert, TermKey::Delete})
        if (pcKey(key, 0).scan == plainScan) return key;
    // Enter is not among the keys searched, so a scan code that matches none shows up as a failed
    // comparison in the caller instead of passing for a cursor key.
    return TermKey::Enter;
}

// Failures use EXPECT, so one bad row does not hide the rows after it, and the trace names the row
// that failed.
void expectDecodes(const std::vector<Case>& cases, bool utf8 = true) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.terminal) + ": " + c.what + " = " + printable(c.bytes));
        KeyDecoder whole(utf8);
        EXPECT_EQ(decodeWhole(whole, c.bytes), c.keys);
        // After expire nothing may stay held, not even for input that gave no key; a leftover
        // would attach itself to the next key typed.
        EXPECT_FALSE(whole.pending());
        KeyDecoder split(utf8);
        EXPECT_EQ(decodeByteByByte(split, c.bytes), c.keys);
    }
}

// The modifier parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So 5 is Ctrl, 7
// is Ctrl+Alt and 9 is Meta. A PC key has only one column at a time: Alt wins over Ctrl, and Ctrl
// over Shift. Shift alone leaves cursor keys plain but has its own column for function keys, as F1
// shows with 84 against 59.
TEST(KeyDecoder, XtermAndTmuxKeys) {
    expectDecodes({
        {"xterm", "Ctrl+Left", "\x1b[1;5D", {ext(115)}},
        {"xterm", "Ctrl+Right", "\x1b[1;5C", {ext(116)}},
        {"xterm", "Left (normal cursor mode)", "\x1b[D", {ext(75)}},
        {"xterm", "Left (application cursor mode)", "\x1bOD", {ext(75)}},
        {"xterm", "Up Down Right", "\x1b[A\x1b[B\x1b[C", {ext(72), ext(80), ext(77)}},
        {"xterm", "Home End", "\x1b[H\x1b[F", {ext(71), ext(79)}},
        {"xterm", "Home End (application mode)", "\x1bOH\x1bOF", {ext(71), ext(79)}},
        {"xterm", "PgUp PgDn Ins Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {ext(73), ext(81), ext(82), ext(83)}},
        {"xterm", "Shift+Left is Left", "\x1b[1;2D", {ext(75)}},
        {"xterm", "Shift+End is End", "\x1b[1;2F", {ext(79)}},
        {"xterm", "Ctrl+Home Ctrl+End", "\x1b[1;5H\x1b[1;5F", {ext(119), ext(117)}},
        {"xterm", "Ctrl+Up Ctrl+Down", "\x1b[1;5A\x1b[1;5B", {ext(141), ext(145)}},
        {"xterm", "Ctrl+PgUp Ctrl+PgDn", "\x1b[5;5~\x1b[6;5~", {ext(132), ext(118)}},
        {"xterm", "Ctrl+Ins Ctrl+Del", "\x1b[2;5~\x1b[3;5~", {ext(146), ext(147)}},
        {"xterm", "Alt+Left Alt+Up Alt+Home", "\x1b[1;3D\x1b[1;3A\x1b[1;3H", {ext(155), ext(152), ext(151)}},
        {"xterm", "Alt+PgDn Alt+Ins Alt+Del", "\x1b[6;3~\x1b[2;3~\x1b[3;3~", {ext(161), ext(162), ext(163)}},
        {"xterm", "Ctrl+Alt+Left: Alt counts", "\x1b[1;7D", {ext(155)}},
        {"xterm", "Ctrl+Shift+Left: Ctrl counts", "\x1b[1;6D", {ext(115)}},
        {"xterm", "Meta+Left counts as Alt", "\x1b[1;9D", {ext(155)}},
        {"xterm", "F1..F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
        {"xterm", "F5..F8", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~", {ext(63), ext(64), ext(65), ext(66)}},
        {"xterm", "F9..F12", "\x1b[20~\x1b[21~\x1b[23~\x1b[24~", {ext(67), ext(68), ext(133), ext(134)}},
        {"xterm", "Shift+F1 Ctrl+F1 Alt+F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {ext(84), ext(94), ext(104)}},
        {"xterm", "Shift+F4 Ctrl+F4", "\x1b[1;2S\x1b[1;5S", {ext(87), ext(97)}},
        {"xterm", "Shift+F5 Ctrl+F10 Alt+F7", "\x1b[15;2~\x1b[21;5~\x1b[18;3~", {ext(88), ext(103), ext(110)}},
        {"xterm", "Shift/Ctrl/Alt+F11", "\x1b[23;2~\x1b[23;5~\x1b[23;3~", {ext(135), ext(137), ext(139)}},
        {"xterm", "Shift/Ctrl/Alt+F12", "\x1b[24;2~\x1b[24;5~\x1b[24;3~", {ext(136), ext(138), ext(140)}},
        {"xterm", "Ctrl+Shift+F1: Ctrl counts", "\x1b[1;6P", {ext(94)}},
        {"xterm", "Shift+Tab", "\x1b[Z", {ext(15)}},
        {"xterm", "Ctrl+Tab (modifyOtherKeys)", "\x1b[27;5;9~", {ext(148)}},
        {"xterm", "Alt+Tab (CSI u)", "\x1b[9;3u", {ext(165)}},
        {"xterm", "Alt+a (CSI u)", "\x1b[97;3u", {ext(30)}},
        {"xterm", "keypad Enter (application keypad)", "\x1bOM", {chr(13, 28)}},
        {"xterm", "keypad digit (application keypad)", "\x1bOq", {chr('1', 2)}},
        {"tmux", "Ctrl+Left", "\x1b[1;5D", {ext(115)}},
        {"tmux", "Ctrl+Left (old form, modifier alone)", "\x1b[5D", {ext(115)}},
        {"tmux", "Ctrl+Left (SS3 with modifier)", "\x1bO5D", {ext(115)}},
        {"tmux", "Home End as ESC [ 1 ~ and 4 ~", "\x1b[1~\x1b[4~", {ext(71), ext(79)}},
    });
}

// Here the last byte carries the modifier: "~" for none, "$" for Shift, "^" for Ctrl and "@" for
// both. Lower-case arrow letters mean Ctrl after ESC O but Shift after ESC [, so the same "d"
// gives 115 or 75. Shifted F3 to F10 have numbers of their own, and an extra ESC in front adds
// Alt, which again wins over Ctrl.
TEST(KeyDecoder, RxvtKeys) {
    expectDecodes({
        {"rxvt", "Ctrl+Left", "\x1bOd", {ext(115)}},
        {"rxvt", "Ctrl+Right Ctrl+Up Ctrl+Down", "\x1bOc\x1bOa\x1bOb", {ext(116), ext(141), ext(145)}},
        {"rxvt", "Shift+Left is Left", "\x1b[d", {ext(75)}},
        {"rxvt", "Shift+Up is Up", "\x1b[a", {ext(72)}},
        {"rxvt", "F1..F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
        {"rxvt", "Home End", "\x1b[7~\x1b[8~", {ext(71), ext(79)}},
        {"rxvt", "Ctrl+Home Ctrl+End", "\x1b[7^\x1b[8^", {ext(119), ext(117)}},
        {"rxvt", "Ctrl+Del Ctrl+PgUp", "\x1b[3^\x1b[5^", {ext(147), ext(132)}},
        {"rxvt", "Shift+Ins is Ins", "\x1b[2$", {ext(82)}},
        {"rxvt", "Ctrl+F1 Ctrl+F12", "\x1b[11^\x1b[24^", {ext(94), ext(138)}},
        {"rxvt", "Shift+F3 .. Shift+F10", "\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
         {ext(86), ext(87), ext(88), ext(89), ext(90), ext(91), ext(92), ext(93)}},
        {"rxvt", "Shift+F11 Shift+F12", "\x1b[23$\x1b[24$", {ext(135), ext(136)}},
        {"rxvt", "Ctrl+Shift+F2: Ctrl counts", "\x1b[12@", {ext(95)}},
        {"rxvt", "Alt+Left (ESC before the sequence)", "\x1b\x1b[D", {ext(155)}},
        {"rxvt", "Alt+Ctrl+Left", "\x1b\x1bOd", {ext(155)}},
    });
}

// In the F1 to F5 form the second "[" does not end the sequence; one more letter belongs to it.
// The last row checks that this letter is taken even when it names no key: "Z" vanishes and only
// "x" is left.
TEST(KeyDecoder, LinuxConsoleKeys) {
    expectDecodes({
        {"linux", "F1..F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        {"linux", "F6 F10 F12", "\x1b[17~\x1b[21~\x1b[24~", {ext(64), ext(68), ext(134)}},
        {"linux", "Home Ins Del End PgUp PgDn", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
         {ext(71), ext(82), ext(83), ext(79), ext(73), ext(81)}},
        {"linux", "Ctrl+Left arrives as Left", "\x1b[D", {ext(75)}},
        {"linux", "Shift+Tab", "\x1b[Z", {ext(15)}},
        {"linux", "an unknown F-key form is swallowed", "\x1b[[Zx", {chr('x', 45)}},
    });
}

// The Linux console's cursor keys with the shift state the console reports as the
// key is decoded (1 Shift, 4 Ctrl, 8 Alt): the keys of the PC table's columns.
TEST(KeyDecoder, LinuxConsoleCursorKeysTakeTheConsoleShiftState) {
    struct CursorKey {
        const char* name;
        std::string bytes;
        // The expected scan codes for the three columns. Shift needs none, since a shifted cursor
        // key counts as the plain one.
        int plain, ctrl, alt;
    };
    const std::vector<CursorKey> cursorKeys = {
        {"Left", "\x1b[D", 75, 115, 155},   {"Right", "\x1b[C", 77, 116, 157}, {"Up", "\x1b[A", 72, 141, 152},
        {"Down", "\x1b[B", 80, 145, 160},   {"Home", "\x1b[1~", 71, 119, 151}, {"End", "\x1b[4~", 79, 117, 159},
        {"PgUp", "\x1b[5~", 73, 132, 153},  {"PgDn", "\x1b[6~", 81, 118, 161}, {"Ins", "\x1b[2~", 82, 146, 162},
        {"Del", "\x1b[3~", 83, 147, 163},
    };
    struct Held {
        const char* name;
        unsigned shiftState;
        // A pointer to member selects which expected scan code applies, so one row serves all ten
        // keys. Ctrl+Alt is state 4 + 8 = 12 and points at alt, which for Left means 155.
        int CursorKey::*column;
    };
    const std::vector<Held> held = {
        {"nothing", 0, &CursorKey::plain}, {"Shift", 1, &CursorKey::plain},  {"Ctrl", 4, &CursorKey::ctrl},
        {"Alt", 8, &CursorKey::alt},       {"Ctrl+Shift", 5, &CursorKey::ctrl}, {"Ctrl+Alt", 12, &CursorKey::alt},
        {"AltGr only", 2, &CursorKey::plain},
    };
    for (const CursorKey& key : cursorKeys) {
        for (const Held& h : held) {
            SCOPED_TRACE(std::string(h.name) + " + " + key.name);
            unsigned state = h.shiftState;
            // The probe turns the raw shift state into modifiers, so the state bits and the key
            // columns are tested together. It refers to state, which is declared before the
            // decoders and so outlives them.
            const auto probe = [&state] { return modifiersFromShiftState(state); };
            KeyDecoder whole;
            whole.setModifierProbe(probe);
            EXPECT_EQ(decodeWhole(whole, key.bytes), Keys{ext(key.*h.column)});
            KeyDecoder split;
            split.setModifierProbe(probe);
            EXPECT_EQ(decodeByteByByte(split, key.bytes), Keys{ext(key.*h.column)});
            // The same through the sequence the terminal's description names.
            KeyDecoder described;
            // The sequence is registered without modifiers, so the probe still has to supply them
            // on this path.
            described.addSequence(key.bytes, cursorKeyOf(key.plain));
            described.setModifierProbe(probe);
            EXPECT_EQ(decodeWhole(described, key.bytes), Keys{ext(key.*h.column)});
        }
    }
}

TEST(KeyDecoder, ConsoleShiftStateIsAskedOncePerCursorKeyAsItIsDecoded) {
    // Ctrl is held for the first Left only: the state of each key's own moment counts.
    std::vector<unsigned> answers = {modifier::kCtrl, 0, modifier::kCtrl};
    // Both the number of answers used and the index of the next one. Once the answers run out the
    // probe returns 0 instead of reading past the vector.
    std::size_t asked = 0;
    KeyDecoder decoder;
    decoder.setModifierProbe([&] { return asked < answers.size() ? answers[asked++] : 0u; });
    Keys keys;
    // Three feeds but one question: the probe must not be asked at ESC or "[", when it is still
    // open which key is coming.
    for (char c : std::string("\x1b[D")) decoder.feed(std::string(1, c), keys);
    EXPECT_EQ(asked, 1u);
    decoder.feed("\x1b[D", keys);
    decoder.feed("\x1b[1~", keys);
    // The answers Ctrl, none, Ctrl give Ctrl+Left 115, plain Left 75 and Ctrl+Home 119. A state
    // kept from an earlier key would change the second or the third.
    EXPECT_EQ(keys, (Keys{ext(115), ext(75), ext(119)}));
    EXPECT_EQ(asked, 3u);

    // Other keys are taken as they come, without asking: characters, Enter, Escape,
    // function keys, and keys whose sequence carries its modifiers already.
    asked = 0;
    // Alt for every answer makes a wrong question visible twice, in the count and in the key,
    // which would move to its Alt code.
    answers = {modifier::kAlt, modifier::kAlt, modifier::kAlt};
    keys.clear();
    // In order: three characters, Enter, F1, Ctrl+Left in the xterm and rxvt forms, Alt+Left by an
    // ESC in front, and a lone ESC that becomes a key only with expire.
    decoder.feed("a1 \r\x1b[[A\x1b[1;5D\x1bOd\x1b\x1b[D\x1b", keys);
    decoder.expire(keys);
    EXPECT_EQ(keys, (Keys{chr('a', 30), chr('1', 2), chr(' ', 57), chr(13, 28), ext(59), ext(115), ext(115), ext(155),
                          kEscape}));
    EXPECT_EQ(asked, 0u);
}

// A control byte keeps its value as the code and takes the scan code of its letter: byte 19 is
// Ctrl+S, so (19, 31). That is why byte 10 becomes J's key, scan 36, and not Enter's 28. Bytes 127
// and 8 both give Backspace, and byte 0 has no character to report, so it becomes an extended key.
TEST(KeyDecoder, OrdinaryKeysAndControlBytes) {
    expectDecodes({
        {"any", "Enter as CR", "\r", {chr(13, 28)}},
        {"any", "Ctrl+J, the byte 10, is no Enter", "\n", {chr(10, 36)}},
        {"any", "Ctrl+S Ctrl+Q (no flow control)", "\x13\x11", {chr(19, 31), chr(17, 16)}},
        {"any", "Ctrl+\\ (no quit)", "\x1c", {chr(28, 43)}},
        {"any", "Backspace as DEL", "\x7f", {chr(8, 14)}},
        {"any", "Backspace as BS", "\b", {chr(8, 14)}},
        {"any", "Tab", "\t", {chr(9, 15)}},
        {"any", "Ctrl+A Ctrl+Z", "\x01\x1a", {chr(1, 30), chr(26, 44)}},
        {"any", "Ctrl+C (the host makes it Ctrl+Break)", "\x03", {chr(3, 46)}},
        {"any", "Ctrl+Space", std::string(1, '\0'), {ext(3)}},
        {"any", "letters, digit, blank", "aA1 ", {chr('a', 30), chr('A', 30), chr('1', 2), chr(' ', 57)}},
        {"any", "punctuation keeps its key", ";:", {chr(';', 39), chr(':', 39)}},
        {"any", "keys and sequences mixed", "ab\x1b[Dc", {chr('a', 30), chr('b', 48), ext(75), chr('c', 46)}},
    });
}

// Alt removes the character and keeps the letter's scan code, whatever its case. The top row has
// codes of its own instead, running on from 120 for "1" to 129 for "0", 130 for "-" and 131 for
// "=".
TEST(KeyDecoder, AltWithLettersAndDigits) {
    // Some literals are cut after the escape because a hex escape takes every hex digit that
    // follows: "\x1b" joined to "a" or "1" in one literal would be read as a single, larger
    // number.
    expectDecodes({
        {"any", "Alt+x", "\x1bx", {ext(45)}},
        {"any", "Alt+X (Shift ignored)", "\x1bX", {ext(45)}},
        {"any", "Alt+q Alt+p Alt+a Alt+l Alt+z Alt+m", "\x1bq\x1bp\x1b" "a\x1bl\x1bz\x1bm",
         {ext(16), ext(25), ext(30), ext(38), ext(44), ext(50)}},
        {"any", "Alt+1 Alt+9 Alt+0", "\x1b" "1\x1b" "9\x1b" "0", {ext(120), ext(128), ext(129)}},
        {"any", "Alt+- Alt+=", "\x1b-\x1b=", {ext(130), ext(131)}},
        {"any", "Alt+Tab", "\x1b\t", {ext(165)}},
        {"any", "Alt+Enter is an extended key", "\x1b\r", {ext(28)}},
        {"xterm", "Alt+Enter (modifyOtherKeys)", "\x1b[27;3;13~", {ext(28)}},
        {"any", "Alt with a key without an Alt code gives the key", "\x1b;", {chr(';', 39)}},
    });
}

TEST(KeyDecoder, LoneEscapeWaitsForTheEndOfTheWait) {
    KeyDecoder decoder;
    Keys keys;
    // A single ESC may be the Escape key or the start of a sequence, so it is held and reported as
    // pending.
    decoder.feed("\x1b", keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.pending());
    decoder.expire(keys);
    EXPECT_EQ(keys, Keys{kEscape});
    EXPECT_FALSE(decoder.pending());

    // A key after the wait is a key of its own, not Alt with it.
    decoder.feed("x", keys);
    // The vector still holds the first key, since feed only appends. Had the ESC stayed held, "x"
    // would have come out as Alt+x, ext(45).
    EXPECT_EQ(keys, (Keys{kEscape, chr('x', 45)}));
}

// A second ESC is read by what follows it. Before a sequence the first ESC means Alt; before a
// plain character it was the Escape key, and the second one makes the Alt. Cut right after "[" or
// "O", the input counts as Alt with that character, but once a parameter has arrived it can only
// be a broken sequence and gives nothing. The byte that breaks a sequence is still decoded itself.
TEST(KeyDecoder, EscapeCombinations) {
    expectDecodes({
        {"any", "Escape pressed twice", "\x1b\x1b", {kEscape, kEscape}},
        {"any", "Escape and then Alt+x", "\x1b\x1bx", {kEscape, ext(45)}},
        {"any", "Escape before a sequence", "\x1b\x1b[1;5D", {ext(155)}},
        {"any", "ESC [ cut short is Alt+[", "\x1b[", {chr('[', 26)}},
        {"any", "ESC O cut short is Alt+O", "\x1bO", {ext(24)}},
        {"any", "a sequence cut short is dropped", "\x1b[1;", {}},
        {"any", "a sequence broken by ESC: the rest is read afresh", "\x1b[1\x1b[D", {ext(75)}},
        {"any", "a sequence broken by a control byte", "\x1b[1;5\r", {chr(13, 28)}},
    });
}

// The "x" or "b" behind a sequence is the probe for its end: a tail leaking out would add
// characters before it, and swallowing too much would lose it. In "\x1b[2 q" the blank is an
// intermediate byte, so the sequence runs on to "q".
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
    expectDecodes({
        {"any", "unknown number", "\x1b[99~x", {chr('x', 45)}},
        {"any", "unknown final letter with modifier", "\x1b[1;5Xx", {chr('x', 45)}},
        {"any", "keypad centre", "\x1b[E\x1b[G", {}},
        {"any", "a device report", "\x1b[?1;2c", {}},
        {"any", "bracketed paste marks", "\x1b[200~\x1b[201~", {}},
        {"any", "intermediate bytes", "\x1b[2 qx", {chr('x', 45)}},
        {"any", "unknown SS3", "\x1bOz" "b", {chr('b', 48)}},
        {"any", "private parameters", "\x1b[>0;276;0c", {}},
    });
}

// A sequence too long to be a key is swallowed up to its final byte, however the
// reads split it: whole, byte by byte, or cut where the decoder stops holding it.
TEST(KeyDecoder, OverlongSequencesAreSwallowedWholeHoweverTheyArrive) {
    const std::string params(40, '1');
    const std::vector<Case> cases = {
        {"any", "CSI with 40 parameter bytes", "\x1b[" + params + "Ax", {chr('x', 45)}},
        {"any", "CSI with parameters and intermediates", "\x1b[" + params + "  qx", {chr('x', 45)}},
        {"any", "SS3 with 40 parameter bytes", "\x1bO" + params + "Px", {chr('x', 45)}},
        {"any", "cut by a control byte: the byte counts", "\x1b[" + params + "\r", {chr(13, 28)}},
        {"any", "with Alt in front", "\x1b\x1b[" + params + "Dx", {chr('x', 45)}},
    };
    expectDecodes(cases);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cuts fall after each byte but the last, so both parts have content and the place where
        // the decoder gives up holding is crossed without the test having to know it.
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            KeyDecoder decoder;
            Keys keys;
            decoder.feed(c.bytes.substr(0, cut), keys);
            decoder.feed(c.bytes.substr(cut), keys);
            decoder.expire(keys);
            EXPECT_EQ(keys, c.keys) << "cut after " << cut << " bytes";
        }
    }
}

// Bytes are joined to a code point and then looked up: C3 A9 gives 0xE9, which is code 130 in the
// code page. Characters without a place there are dropped whole. C1 81 would work out to 65, "A",
// but in a longer form than allowed, so neither byte gives a key. An "a" after broken input must
// survive, which shows that only the damaged bytes are lost.
TEST(KeyDecoder, Utf8BecomesCodePage437) {
    expectDecodes({
        {"utf8", "e acute", "\xc3\xa9", {chr(130, 0)}},
        {"utf8", "u umlaut, capital A umlaut", "\xc3\xbc\xc3\x84", {chr(129, 0), chr(142, 0)}},
        {"utf8", "section sign is code 21", "\xc2\xa7", {chr(21, 0)}},
        {"utf8", "light shade, full block", "\xe2\x96\x91\xe2\x96\x88", {chr(176, 0), chr(219, 0)}},
        {"utf8", "no-break space", "\xc2\xa0", {chr(255, 0)}},
        {"utf8", "euro sign: not in the code page", "\xe2\x82\xac" "a", {chr('a', 30)}},
        {"utf8", "emoji: not in the code page", "\xf0\x9f\x98\x80" "a", {chr('a', 30)}},
        {"utf8", "a stray continuation byte", "\xa9" "a", {chr('a', 30)}},
        {"utf8", "a character cut by another", "\xc3" "a", {chr('a', 30)}},
        {"utf8", "an overlong form", "\xc1\x81" "a", {chr('a', 30)}},
        {"utf8", "Alt with a non-ASCII character gives the character", "\x1b\xc3\xa9", {chr(130, 0)}},
    });
}

// In UTF-8 the byte E9 would open a three-byte character and be held. With UTF-8 off it must go at
// once and leave the "a" after it alone.
TEST(KeyDecoder, WithoutUtf8HighBytesAreDropped) {
    expectDecodes({{"latin1", "e acute", "\xe9" "a", {chr('a', 30)}},
                   {"latin1", "sequences still work", "\x1b[1;5D", {ext(115)}}},
                  /*utf8=*/false);
}

TEST(KeyDecoder, CutUtf8CharacterIsHeldThenDropped) {
    KeyDecoder decoder;
    Keys keys;
    // Two bytes of a three-byte character; with 88 as the third it would be the full block.
    decoder.feed("\xe2\x96", keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.pending());
    // Unlike a lone ESC, a partial character stands for no key, so the end of the wait discards
    // it.
    decoder.expire(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, CompleteSequencesAreNotHeldBack) {
    // Nothing waits for the end of the escape wait once a sequence is complete.
    for (const std::string bytes : {"\x1b[1;5D", "\x1bOd", "\x1b[[A", "\x1b[24$", "\x1bx", "\x1b[99~"}) {
        SCOPED_TRACE(printable(bytes));
        KeyDecoder decoder;
        Keys keys;
        decoder.feed(bytes, keys);
        // There is no expire before this check, so the final byte itself must have closed the
        // sequence. "$" is the delicate one: in other control sequences it may be an intermediate
        // byte with more to follow, yet here it ends the rxvt form. Only the held state is tested,
        // not the keys.
        EXPECT_FALSE(decoder.pending());
    }
}

TEST(KeyDecoder, TerminalDescriptionSequencesTakePrecedence) {
    KeyDecoder decoder;
    // A terminal whose description names forms the built-in table does not know,
    // or knows differently.
    decoder.addSequence("\x1b[M", TermKey::F1);
    // Built in, this is Ctrl+Left, 115. The added meaning must replace it, so Home's 71 is
    // expected.
    decoder.addSequence("\x1b[1;5D", TermKey::Home);
    decoder.addSequence("\x1f", TermKey::Backspace);
    // Without this entry the same two bytes are Alt+Tab, 165; with it they give Shift+Tab, 15.
    decoder.addSequence("\x1b\t", TermKey::Tab, modifier::kShift);  // the Linux console's Shift+Tab
    decoder.addSequence("\x1b\x1b", TermKey::F2);  // not an escape-sequence form: ignored
    // One decoder serves all these checks: decodeWhole ends with expire, so nothing held is
    // carried from one to the next.
    EXPECT_EQ(decodeWhole(decoder, "\x1b[M"), Keys{ext(59)});
    EXPECT_EQ(decodeWhole(decoder, "\x1b[1;5D"), Keys{ext(71)});
    EXPECT_EQ(decodeWhole(decoder, "\x1f"), Keys{chr(8, 14)});
    EXPECT_EQ(decodeWhole(decoder, "\x1b\t"), Keys{ext(15)});
    EXPECT_EQ(decodeWhole(decoder, "\x1b\x1b"), (Keys{kEscape, kEscape}));
    // With Alt in front (rxvt style) the named key takes Alt.
    EXPECT_EQ(decodeWhole(decoder, "\x1b\x1b[M"), Keys{ext(104)});
}

TEST(KeyDecoder, FunctionKeysFollowTheBiosColumns) {
    // xterm's F1..F10 with no modifier, Shift (2), Ctrl (5), Alt (3).
    const char* const numbers[] = {"1;%dP", "1;%dQ", "1;%dR", "1;%dS", "15;%d~",
                                   "17;%d~", "18;%d~", "19;%d~", "20;%d~", "21;%d~"};
    // The order has to match firstScan below, column by column, which is why Ctrl's 5 stands
    // before Alt's 3. Parameter 1 means no modifier, so the first column also covers the long form
    // "\x1b[1;1P" of plain F1.
    const int parameters[] = {1, 2, 5, 3};
    // F1 to F10 take ten scan codes in a row in each column, so the first one plus the key's index
    // gives the rest. F11 and F12 lie outside these runs, at 133 and up, and are left out of the
    // loop.
    const int firstScan[] = {59, 84, 94, 104};
    for (int key = 0; key < 10; ++key) {
        for (int column = 0; column < 4; ++column) {
            char sequence[32];
            // For key 6 and column 2 this writes "18;5~", Ctrl+F7, and the expected scan code is
            // 94 + 6 = 100.
            std::snprintf(sequence, sizeof sequence, numbers[key], parameters[column]);
            const std::string bytes = std::string("\x1b[") + sequence;
            SCOPED_TRACE(printable(bytes));
            KeyDecoder decoder;
            EXPECT_EQ(decodeWhole(decoder, bytes), Keys{ext(firstScan[column] + key)});
        }
    }
}

}  // namespace
}  // namespace test
}  // namespace zr
