#include "config/CodeReader.h"

#include <optional>
#include <vector>

#include "config/ControlNames.h"
#include "config/EntryText.h"
#include "text/MessageText.h"
#include "core/Failure.h"
#include "core/Numbers.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

constexpr int kHighestCode = 255;
constexpr int kEndOfData = 26;   // ends the file when it is read
constexpr int kLineFeed = 10;    // with 13, ends a line of the file
constexpr int kReturn = 13;
constexpr int kSkipped = 0;      // skipped when the file is read
constexpr char kLowestPrintable = ' ';
constexpr char kHighestPrintable = '~';

constexpr const char* kForms =
    "write a number 0 to 255 (27, &H1B, 0x1B), a control name (ESC, FF) or ^ and a character (^[), "
    "one character other than a digit (@), or characters in quotes (\"&k2S\")";

bool isSeparator(char c) { return c == ' ' || c == ','; }
bool isQuote(char c) { return c == '\'' || c == '"'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isPrintable(char c) { return c >= kLowestPrintable && c <= kHighestPrintable; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool isOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// A token in a message: escaped, in quotes where it is not one word.
std::string shown(std::string_view token) { return shownWord(printableText(token)); }

struct Token {
    std::string_view text;  // as written, with its quotes
    bool quoted = false;
    std::string_view inside() const { return quoted ? text.substr(1, text.size() - 2) : text; }
};

struct Tokens {
    std::vector<Token> tokens;
    std::string failure;
};

// Blanks and commas separate tokens; a quote opens a string that runs to the same
// quote and is a token of its own, also where no blank stands beside it.
Tokens tokensOf(std::string_view text) {
    Tokens split;
    std::size_t position = 0;
    while (position < text.size()) {
        const char c = text[position];
        if (isSeparator(c)) {
            ++position;
        } else if (isQuote(c)) {
            const std::size_t close = text.find(c, position + 1);
            if (close == std::string_view::npos) {
                split.failure = shown(text.substr(position)) + " has no closing quote";
                return split;
            }
            split.tokens.push_back({text.substr(position, close - position + 1), true});
            position = close + 1;
        } else {
            std::size_t end = position;
            while (end < text.size() && !isSeparator(text[end]) && !isQuote(text[end])) ++end;
            split.tokens.push_back({text.substr(position, end - position), false});
            position = end;
        }
    }
    return split;
}

// The screen's number forms, the whole token and nothing else: a sign, digits with
// at most one full stop, or & with hexadecimal (&H) or octal (&O, &) digits; then
// a type sign (% # !) or an exponent (E or D, a sign, digits). An exponent needs
// its digits here ("1E" reads like hexadecimal and is refused).
bool isScreenNumber(std::string_view t) {
    std::size_t i = 0;
    const auto more = [&] { return i < t.size(); };
    std::size_t digits = 0;
    if (t[0] == '&') {
        ++i;
        bool hex = false;
        if (more() && (t[i] == 'H' || t[i] == 'h')) {
            hex = true;
            ++i;
        } else if (more() && (t[i] == 'O' || t[i] == 'o')) {
            ++i;
        }
        while (more() && (hex ? isHexDigit(t[i]) : isOctalDigit(t[i]))) ++i, ++digits;
    } else {
        if (isOneOf(t[0], "+-")) ++i;
        bool stop = false;
        while (more() && (isDigit(t[i]) || (t[i] == '.' && !stop))) {
            if (t[i] == '.') stop = true;
            else ++digits;
            ++i;
        }
    }
    if (digits == 0) return false;
    if (!more()) return true;
    if (isOneOf(t[i], "%#!")) return i + 1 == t.size();
    if (!isOneOf(t[i], "EeDd")) return false;
    ++i;
    if (more() && isOneOf(t[i], "+-")) ++i;
    std::size_t exponentDigits = 0;
    while (more() && isDigit(t[i])) ++i, ++exponentDigits;
    return exponentDigits > 0 && !more();
}

enum class Reading { Code, NoForm, OutOfRange, Fraction, NotAscii };

struct TokenRead {
    Reading reading = Reading::Code;
    Bytes codes;
};

TokenRead code(int value) { return {Reading::Code, oneByte(value)}; }

// 0x1B: C's hexadecimal.
std::optional<TokenRead> cHexadecimal(std::string_view t) {
    if (t.size() < 3 || t[0] != '0' || (t[1] != 'x' && t[1] != 'X')) return std::nullopt;
    int value = 0;
    for (char c : t.substr(2)) {
        if (!isHexDigit(c)) return TokenRead{Reading::NoForm, {}};
        const int digit = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        if (value <= kHighestCode) value = value * 16 + digit;
    }
    if (value > kHighestCode) return TokenRead{Reading::OutOfRange, {}};
    return code(value);
}

TokenRead number(std::string_view t) {
    if (const std::optional<TokenRead> hex = cHexadecimal(t)) return *hex;
    if (!isScreenNumber(t)) return {Reading::NoForm, {}};
    try {
        const DoubleNumber value = textToNumber(Bytes(t));
        const int whole = roundToWhole(value);
        if (whole < 0 || whole > kHighestCode) return {Reading::OutOfRange, {}};
        const bool exact = value.isZero() ? whole == 0 : value == doubleFromWhole(whole);
        if (!exact) return {Reading::Fraction, {}};
        return code(whole);
    } catch (const Failure&) {
        return {Reading::OutOfRange, {}};  // beyond the range of numbers or of whole numbers
    }
}

TokenRead tokenCodes(const Token& token) {
    const std::string_view t = token.inside();
    if (token.quoted) {
        for (char c : t)
            if (!isPrintable(c)) return {Reading::NotAscii, {}};
        return {Reading::Code, Bytes(t)};
    }
    if (t.size() == 1 && !isDigit(t[0])) {
        if (!isPrintable(t[0])) return {Reading::NoForm, {}};
        return code(static_cast<unsigned char>(t[0]));
    }
    if (const std::optional<int> control = controlCode(t)) return code(*control);
    return number(t);
}

// Why ZR.CNF cannot keep the code, or nothing when it can.
std::optional<std::string> unkeptCode(int value) {
    const std::string is = " is code " + std::to_string(value) + ", which ";
    switch (value) {
    case kEndOfData:
        return is + "marks the end of ZR.CNF: the entries after it would be lost and the file would read as the defaults";
    case kLineFeed:
    case kReturn:
        return is + "ends a line of ZR.CNF";
    case kSkipped:
        return is + "is skipped when ZR.CNF is read, so it would never reach the printer";
    default:
        return std::nullopt;
    }
}

// A token that may be one of the characters of a command written apart, as manuals
// print them (ESC ( s 16.67 H): one character, or a string in quotes.
bool isCharacters(const Token& token) {
    return token.quoted || (token.text.size() == 1 && isPrintable(token.text[0]));
}

// The text written again with the fraction at `at` and the characters around it
// joined into one string in quotes: ESC ( s 16.67 H becomes ESC "(s16.67H".
std::string quotedForm(const std::vector<Token>& tokens, std::size_t at) {
    std::size_t first = at;
    while (first > 0 && isCharacters(tokens[first - 1])) --first;
    std::size_t last = at;
    while (last + 1 < tokens.size() && isCharacters(tokens[last + 1])) ++last;
    std::string characters;
    for (std::size_t i = first; i <= last; ++i) characters += tokens[i].inside();
    const char quote = characters.find('"') == std::string::npos ? '"' : '\'';
    std::string text;
    const auto add = [&text](std::string_view part) {
        if (!text.empty()) text.push_back(' ');
        text += part;
    };
    for (std::size_t i = 0; i < first; ++i) add(tokens[i].text);
    add(quote + characters + quote);
    for (std::size_t i = last + 1; i < tokens.size(); ++i) add(tokens[i].text);
    return printableText(text);
}

std::string problemOf(const std::vector<Token>& tokens, std::size_t at, Reading reading) {
    const std::string token = shown(tokens[at].text);
    switch (reading) {
    case Reading::NoForm:
        return token + " is not a code: " + kForms;
    case Reading::OutOfRange:
        return token + " is out of range: a code is a whole number from 0 to 255";
    case Reading::Fraction:
        return token + " is not a whole number: characters that hold digits go in quotes, as in " +
               quotedForm(tokens, at);
    case Reading::NotAscii:
        return token + " holds a character that is not printable ASCII: write its code as a number";
    case Reading::Code:
        break;
    }
    return {};
}

}  // namespace

CodesRead readCodes(std::string_view text, std::size_t mostCodes) {
    const Tokens split = tokensOf(text);
    if (!split.failure.empty()) return {{}, split.failure};
    Bytes codes;
    for (std::size_t at = 0; at < split.tokens.size(); ++at) {
        const TokenRead read = tokenCodes(split.tokens[at]);
        if (read.reading != Reading::Code) return {{}, problemOf(split.tokens, at, read.reading)};
        for (char c : read.codes)
            if (const std::optional<std::string> why = unkeptCode(static_cast<unsigned char>(c)))
                return {{}, shown(split.tokens[at].text) + *why};
        codes += read.codes;
    }
    if (codes.size() > mostCodes)
        return {{}, "that makes " + std::to_string(codes.size()) + " codes; the entry holds at most " +
                        std::to_string(mostCodes)};
    return {codes, {}};
}

}  // namespace zr
