// Reading numbers from text: which characters count, the failures, and the rounding
// of M x 10^A to exactly the nearest 56-bit value.
//
// The rounding is checked against exact decimal arithmetic done here on digit
// strings: a result m x 2^e is correct when the text's value lies between the
// midpoints to its neighbours (on a midpoint only with m even).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "core/Numbers.h"

namespace zr {
namespace {

// ---------------------------------------------------------------------------
// Exact decimals: digits x 10^power, digits without leading zeros ("" is 0).
struct Decimal {
    std::string digits;
    long long power = 0;
};

Decimal normalised(std::string digits, long long power) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
    return {digits, power};
}

void multiplyDigits(std::string& digits, int factor) {
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int product = (*it - '0') * factor + carry;
        *it = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    while (carry != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

// mantissa x 2^exponent exactly.
Decimal binaryValue(std::uint64_t mantissa, int exponent) {
    std::string digits = std::to_string(mantissa);
    long long power = 0;
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i) multiplyDigits(digits, 2);
    } else {
        // 2^-k = 5^k x 10^-k
        for (int i = 0; i < -exponent; ++i) multiplyDigits(digits, 5);
        power = exponent;
    }
    return normalised(digits, power);
}

// A plain decimal text: digits with at most one full stop, then an optional E and
// a signed whole exponent. No sign.
Decimal parsePlain(const std::string& text) {
    std::string digits;
    long long power = 0;
    std::size_t i = 0;
    bool afterStop = false;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterStop = true;
            continue;
        }
        digits.push_back(text[i]);
        if (afterStop) --power;
    }
    if (i < text.size()) power += std::stoll(text.substr(i + 1));
    return normalised(digits, power);
}

// -1, 0, 1 comparing the magnitudes.
int compareDecimals(const Decimal& a, const Decimal& b) {
    if (a.digits.empty() || b.digits.empty()) {
        return static_cast<int>(!a.digits.empty()) - static_cast<int>(!b.digits.empty());
    }
    const long long leadA = static_cast<long long>(a.digits.size()) + a.power;
    const long long leadB = static_cast<long long>(b.digits.size()) + b.power;
    if (leadA != leadB) return leadA < leadB ? -1 : 1;
    const std::size_t length = std::max(a.digits.size(), b.digits.size());
    const std::string paddedA = a.digits + std::string(length - a.digits.size(), '0');
    const std::string paddedB = b.digits + std::string(length - b.digits.size(), '0');
    return paddedA < paddedB ? -1 : (paddedA > paddedB ? 1 : 0);
}

std::string describe(const Decimal& d) {
    if (d.digits.empty()) return "0";
    return d.digits + "E" + std::to_string(d.power);
}

constexpr std::uint64_t kLowestMantissa = std::uint64_t{1} << 55;
constexpr std::uint64_t kMantissaLimit = std::uint64_t{1} << 56;

// Whether result is `value` (with sign `negative`) rounded to the nearest 56-bit
// value, a tie to the even mantissa, within the range 2^-128 up to 2^127.
testing::AssertionResult isNearest(const DoubleNumber& result, bool negative, const Decimal& value) {
    if (value.digits.empty()) {
        if (result == DoubleNumber{}) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "expected 0, got " << result;
    }
    if (result.isZero()) return testing::AssertionFailure() << "got 0 for " << describe(value);
    if (result.negative != negative) return testing::AssertionFailure() << "wrong sign: " << result;
    const std::uint64_t m = result.mantissa;
    const int e = result.exponent;
    if (m < kLowestMantissa || m >= kMantissaLimit) {
        return testing::AssertionFailure() << "mantissa not normalised: " << result;
    }
    if (e < -183 || e > 71) return testing::AssertionFailure() << "out of range: " << result;
    // Midpoints to the neighbours; below 2^55 x 2^e the spacing halves.
    const Decimal lower = m == kLowestMantissa ? binaryValue(4 * m - 1, e - 2) : binaryValue(2 * m - 1, e - 1);
    const Decimal upper = binaryValue(2 * m + 1, e - 1);
    const int belowLower = compareDecimals(value, lower);
    const int belowUpper = compareDecimals(value, upper);
    const bool tie = belowLower == 0 || belowUpper == 0;
    if (belowLower < 0 || belowUpper > 0 || (tie && m % 2 != 0)) {
        return testing::AssertionFailure() << result << " is not the nearest 56-bit value to " << describe(value)
                                           << (tie ? " (a tie goes to the even mantissa)" : "");
    }
    return testing::AssertionSuccess();
}

// What the text reads as: a value, or the failure code.
struct Outcome {
    bool failed = false;
    int code = 0;
    DoubleNumber value;
};

Outcome readText(const Bytes& text) {
    try {
        return {false, 0, textToNumber(text)};
    } catch (const Failure& failure) {
        return {true, failure.codeNumber(), {}};
    }
}

// ---------------------------------------------------------------------------
// Which characters count and how. Expected values are plain decimals with an optional
// leading "-"; the result must be their nearest 56-bit value.
struct ReadCase {
    const char* text;
    const char* expected;
};

void expectReads(const ReadCase& c) {
    const Outcome outcome = readText(c.text);
    ASSERT_FALSE(outcome.failed) << "\"" << c.text << "\" failed with " << outcome.code;
    std::string expected = c.expected;
    const bool negative = !expected.empty() && expected[0] == '-';
    if (negative) expected.erase(0, 1);
    EXPECT_TRUE(isNearest(outcome.value, negative, parsePlain(expected))) << "text \"" << c.text << "\"";
}

TEST(NumbersText, SignsFullStopsAndSkippedCharacters) {
    const ReadCase cases[] = {
        {"12", "12"},
        {" 1 2 ", "12"},
        {"1\t2\n3", "123"},
        {"1\r2", "1"},  // byte 13 is not skipped
        {"1,000", "1"},
        {"-5", "-5"},
        {"+5", "5"},
        {"- 5", "-5"},
        {"--5", "0"},
        {"+-5", "0"},
        {"-+5", "0"},
        {"-&H10", "0"},
        {"1.5", "1.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1.2.3", "1.2"},
        {"1 . 2 5", "1.25"},
        {"-0", "0"},
        {"-0.000", "0"},
        {"007", "7"},
        {"1.2", "1.2"},
        {"-1.2", "-1.2"},
        {"32768", "32768"},
        {"1234567890123456789", "1234567890123456789"},
    };
    for (const auto& c : cases) expectReads(c);
}

TEST(NumbersText, SuffixesAndExponents) {
    const ReadCase cases[] = {
        {"1E2", "100"},    {"1e2", "100"},   {"1D2", "100"},     {"1d2", "100"},
        {"100E0", "100"},  {"1E", "1"},      {"1E+", "1"},       {"1E-", "1"},
        {"1E+2", "100"},   {"1E-2", "0.01"}, {"1 E - 2", "0.01"}, {"1E2.5", "100"},
        {"1E2E3", "100"},  {"5%E3", "5"},    {"12#", "12"},      {"3!", "3"},
        {"12.5%", "12.5"}, {"2.5#7", "2.5"}, {"-7!", "-7"},      {"1.5E1", "15"},
        {".5E1", "5"},     {"25E-1", "2.5"}, {"E5", "0"},        {"1E-56", "0"},
        {"0E-40", "0"},    {"0.0E39", "0"},  {"1E-99999", "0"},  {"1E38", "1E38"},
        {"-1E38", "-1E38"}, {"1E-38", "1E-38"}, {"1E-39", "0"}, {"1E-55", "0"},
        {"1.7E38", "1.7E38"},
    };
    for (const auto& c : cases) expectReads(c);
}

TEST(NumbersText, HexadecimalAndOctal) {
    const ReadCase cases[] = {
        {"&H1F", "31"},       {"&h1f", "31"},    {"& H 1 F", "31"},  {"&O17", "15"},
        {"&o17", "15"},       {"&17", "15"},     {"&HFFFF", "-1"},   {"&H7FFF", "32767"},
        {"&H8000", "-32768"}, {"&O177777", "-1"}, {"&O77777", "32767"}, {"&", "0"},
        {"&H", "0"},          {"&O", "0"},       {"&8", "0"},        {"&O8", "0"},
        {"&O7E2", "700"},     {"&7D-1", "0.7"},  {"&H1E2", "482"},   {"&HFFFF#", "-1"},
        {"&H0000000000001B", "27"}, {"&H1G", "1"}, {"&H-1", "0"},    {"&O177777E2", "-100"},
        {"&H1B%", "27"},      {"&H10.5", "16"},  {" &H10", "16"},
    };
    for (const auto& c : cases) expectReads(c);
}

std::string zeros(std::size_t count) { return std::string(count, '0'); }

TEST(NumbersText, TheDecimalAdjustmentLimits) {
    // A below -55 reads as 0 whatever M is; A = -55 is still read.
    expectReads({("1" + zeros(60) + "E-56").c_str(), "0"});
    expectReads({("1" + zeros(61) + "E-55").c_str(), "1000000"});
    expectReads({("0." + zeros(55) + "1").c_str(), "0"});     // 56 places
    expectReads({("1000." + zeros(56)).c_str(), "0"});        // 56 places
    expectReads({("1000." + zeros(55)).c_str(), "1000"});     // 55 places
    expectReads({("1" + zeros(60) + "." + zeros(20) + "E-35").c_str(), "1E25"});
    // A mantissa of 94 digits at A = -55 is still in range (95 digits are not).
    expectReads({("1" + zeros(93) + "E-55").c_str(), "1E38"});
    // Leading zeros are no digits of weight.
    expectReads({(zeros(300) + "1.5").c_str(), "1.5"});
    expectReads({("." + zeros(300) + "E300").c_str(), "0"});  // M = 0, A = 0
}

TEST(NumbersText, OneTypedCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const Outcome outcome = readText(oneByte(byte));
        ASSERT_FALSE(outcome.failed) << "byte " << byte;
        const bool digit = byte >= '0' && byte <= '9';
        const Decimal expected = digit ? parsePlain(std::string(1, static_cast<char>(byte))) : Decimal{};
        EXPECT_TRUE(isNearest(outcome.value, false, expected)) << "byte " << byte;
    }
}

TEST(NumbersText, Failures) {
    const std::string overflowing[] = {
        "1E39", "0E39", "E39", ".0E40", "5 1E39", "1 E 3 9", "2E38", "-2E38", "1.7014119E38", "1E99999", "0E99999",
        "&H10000", "&H1FFFF", "&O200000", "&HFFFFE2", "&O1000000",
        "1" + zeros(39),           // 10^39
        "1" + zeros(94) + "E-55",  // 95 digits: 10^39
        "9" + zeros(60) + "E-22",  // 9 x 10^38
        "170141183460469231731687303715884105728",  // 2^127
        "170141183460469230551095682998472802304",  // 2^127 - 2^70: a tie, to the even 2^127
    };
    for (const auto& text : overflowing) {
        const Outcome outcome = readText(text);
        EXPECT_TRUE(outcome.failed && outcome.code == 6) << "\"" << text << "\" should fail with 6";
    }
}

TEST(NumbersText, RestOfTheTextIsIgnored) {
    // Nothing after the number fails, not even a form that would fail on its own.
    expectReads({"5 1,1E39", "51"});  // blanks are skipped: the 1 is a digit of M
    expectReads({"5%1E39", "5"});
    expectReads({"1E2&H10000", "100"});
    expectReads({"12X1E39", "12"});
}

// ---------------------------------------------------------------------------
// Exact 56-bit results, worked out with exact rational arithmetic. Each of these
// comes out differently when the text is read into a 53-bit double (D) or a
// 64-bit long double (L) and then rounded to 56 bits.
struct ExactCase {
    const char* text;
    bool negative;
    std::uint64_t mantissa;
    int exponent;
};

TEST(NumbersText, ExactRoundingTo56Bits) {
    const ExactCase cases[] = {
        {"0.49999999999999999", false, 0xFFFFFFFFFFFFFF, -57},  // D: 0.5
        {"72057594037927937", false, 0x80000000000000, 1},      // 2^56 + 1: a tie, down to even
        {"72057594037927939", false, 0x80000000000002, 1},      // 2^56 + 3: a tie, up to even (D)
        {"72057594037927937.00000000000000000001", false, 0x80000000000001, 1},  // above the tie
        {"9223372036854775936.25", false, 0x80000000000001, 8},  // D, L
        {"0.90549849786529548049", false, 0xE7CEBFE2E89809, -56},  // L
        {"55.966776523729119485", false, 0xDFDDFAAA3FD41B, -50},   // L
        {"1E38", false, 0x96769950B50D89, 71},                      // D
        {"0.1", false, 0xCCCCCCCCCCCCCD, -59},                      // D
        {"-0.1", true, 0xCCCCCCCCCCCCCD, -59},
        {"0.333333333333333333333333333333333333333333333333333333", false, 0xAAAAAAAAAAAAAB, -57},
        {"3.14159265358979323846264338327950288", false, 0xC90FDAA22168C2, -54},  // D
        {"123456789012345678901234567890", false, 0xC77487FB61B9F0, 41},
        {"170141183460469230551095682998472802303", false, 0xFFFFFFFFFFFFFF, 71},  // largest
        {"2.9387358770557188E-39", false, 0x80000000000000, -183},  // rounds to 2^-128
        {"3E-39", false, 0x82AB1E27FF1115, -183},
        {"1.7014118E38", false, 0xFFFFFFA8A53DE2, 71},
    };
    for (const auto& c : cases) {
        const Outcome outcome = readText(c.text);
        ASSERT_FALSE(outcome.failed) << c.text;
        EXPECT_EQ(outcome.value, (DoubleNumber{c.negative, c.mantissa, c.exponent})) << c.text;
        // The constants agree with the decimal check.
        EXPECT_TRUE(isNearest(outcome.value, c.negative, parsePlain(c.text + (c.negative ? 1 : 0))));
    }
}

TEST(NumbersText, BelowTheSmallestMagnitudeReadsAsZero) {
    // 2^-128 is 2.93873587705571876992...E-39; this text lies below it by more
    // than the half spacing there, so it rounds below 2^-128.
    EXPECT_EQ(textToNumber("2.9387358770557187E-39"), DoubleNumber{});
    EXPECT_EQ(textToNumber("-2.9E-39"), DoubleNumber{});
    EXPECT_EQ(textToNumber("-3E-39"), (DoubleNumber{true, 0x82AB1E27FF1115, -183}));
}

// ---------------------------------------------------------------------------
// Many texts at random, and texts on, just above and just below the midpoints
// between 56-bit values, against the decimal check.

// The outcome textToNumber gives for M (plain digits) x 10^A.
void expectOutcome(const std::string& text, const std::string& mantissaDigits, long long adjustment) {
    const Outcome outcome = readText(text);
    const Decimal value = normalised(mantissaDigits, adjustment);
    if (adjustment > 38) {
        EXPECT_TRUE(outcome.failed && outcome.code == 6) << text;
        return;
    }
    if (value.digits.empty() || adjustment < -55) {
        EXPECT_TRUE(!outcome.failed && outcome.value == DoubleNumber{}) << text;
        return;
    }
    // From the midpoint below 2^127 up the rounding reaches 2^127 (the tie goes
    // to the even 2^127); below the midpoint under 2^-128 it falls below 2^-128.
    const bool overflows = compareDecimals(value, binaryValue((std::uint64_t{1} << 57) - 1, 70)) >= 0;
    const bool underflows = compareDecimals(value, binaryValue((std::uint64_t{1} << 57) - 1, -185)) < 0;
    if (overflows) {
        EXPECT_TRUE(outcome.failed && outcome.code == 6) << text;
    } else if (underflows) {
        EXPECT_TRUE(!outcome.failed && outcome.value == DoubleNumber{}) << text;
    } else {
        ASSERT_FALSE(outcome.failed) << text;
        EXPECT_TRUE(isNearest(outcome.value, false, value)) << text;
    }
}

TEST(NumbersText, RandomTextsRoundToTheNearestValue) {
    std::mt19937_64 random(20240501);
    auto below = [&](int limit) { return static_cast<int>(random() % static_cast<std::uint64_t>(limit)); };
    for (int round = 0; round < 4000; ++round) {
        std::string digits;
        const int count = 1 + below(45);
        for (int i = 0; i < count; ++i) digits.push_back(static_cast<char>('0' + below(10)));
        if (below(4) == 0) digits.insert(0, std::string(static_cast<std::size_t>(below(30)), '0'));
        const int stop = below(static_cast<int>(digits.size()) + 1);
        std::string text = digits.substr(0, static_cast<std::size_t>(stop)) + "." +
                           digits.substr(static_cast<std::size_t>(stop));
        long long adjustment = -static_cast<long long>(digits.size() - static_cast<std::size_t>(stop));
        if (below(3) != 0) {
            const int exponent = below(120) - 60;
            text += (below(2) == 0 ? "E" : "d") + std::to_string(exponent);
            adjustment += exponent;
        }
        expectOutcome(text, digits, adjustment);
    }
}

// A decimal with `places` digits after the full stop, as text.
std::string placeStop(const std::string& digits, long long places) {
    const auto size = static_cast<long long>(digits.size());
    if (places <= 0) return digits + std::string(static_cast<std::size_t>(-places), '0');
    if (places >= size) return "0." + std::string(static_cast<std::size_t>(places - size), '0') + digits;
    return digits.substr(0, static_cast<std::size_t>(size - places)) + "." +
           digits.substr(static_cast<std::size_t>(size - places));
}

TEST(NumbersText, MidpointsGoToTheEvenNeighbour) {
    std::mt19937_64 random(77);
    int ties = 0;
    for (int round = 0; round < 600; ++round) {
        // The midpoint between m and m + 1 at 2^e, with m from 2^55 to 2^56 - 1;
        // it has at most 54 places, so one more place keeps A above -56.
        std::uint64_t m = kLowestMantissa + (random() % kLowestMantissa);
        if (round % 10 == 0) m = kMantissaLimit - 1;  // the neighbour is 2^56 x 2^e
        if (round % 10 == 1) m = kLowestMantissa;
        const int e = -53 + static_cast<int>(random() % 125);  // -53 .. 71
        const Decimal tie = binaryValue(2 * m + 1, e - 1);
        const long long places = -tie.power;
        std::string digits = tie.digits;  // ends in 5 when there are places
        std::string exact = placeStop(digits, places);
        std::string above = places > 0 ? exact + "1" : exact + ".1";
        std::string lessDigits = digits;
        if (places > 0) {
            lessDigits.back() = '4';
        } else {
            // digits x 10^power minus 1 as a whole number
            lessDigits = placeStop(digits, places);
            std::size_t i = lessDigits.size();
            while (lessDigits[--i] == '0') lessDigits[i] = '9';
            --lessDigits[i];
        }
        std::string belowText = places > 0 ? placeStop(lessDigits, places) + "9" : lessDigits + ".9";
        const long long tiePlaces = std::max(places, 0LL);
        std::string tieDigits = exact;
        std::erase(tieDigits, '.');
        std::string aboveDigits = above;
        std::erase(aboveDigits, '.');
        std::string belowDigits = belowText;
        std::erase(belowDigits, '.');
        expectOutcome(exact, tieDigits, -tiePlaces);
        expectOutcome(above, aboveDigits, -tiePlaces - 1);
        expectOutcome(belowText, belowDigits, -tiePlaces - 1);
        const Outcome onTie = readText(exact);
        if (!onTie.failed) {
            ++ties;
            EXPECT_EQ(onTie.value.mantissa % 2, 0u) << exact;
        }
    }
    EXPECT_GT(ties, 500);
}

}  // namespace
}  // namespace zr
