// Whole numbers: rounding, bytes and number texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/Failure.h"
#include "core/Numbers.h"
#include "tests/doubles/Failures.h"

namespace zr {
namespace {

using test::failureCodeOf;

struct RoundCase {
    const char* text;
    int expected;  // when the code is 0
    int code;
};

TEST(NumbersWhole, RoundToWholeFromText) {
    const RoundCase cases[] = {
        {"0", 0, 0},
        {"0.49", 0, 0},
        {"-0.4", 0, 0},
        {"0.5", 1, 0},
        {"-0.5", -1, 0},
        {"1.5", 2, 0},
        {"2.5", 3, 0},
        {"-2.5", -3, 0},
        {"12.4", 12, 0},
        {"12.7", 13, 0},
        {"13.4", 13, 0},
        {"9.5", 10, 0},
        {"17.5", 18, 0},
        {"255.4", 255, 0},
        {"255.5", 256, 0},
        {"1E-30", 0, 0},
        {"-1E-30", 0, 0},
        {"0.4999999", 0, 0},
        // Just below one half in 56 bits; a 53-bit double would read 0.5.
        {"0.49999999999999999", 0, 0},
        {"0.49999999999999998", 0, 0},
        {"32767", 32767, 0},
        {"32767.4", 32767, 0},
        {"32767.49999999999", 32767, 0},
        {"-32768", -32768, 0},
        {"-32768.4", -32768, 0},
        {"&H8000", -32768, 0},
        {"32767.5", 0, 6},
        {"-32768.5", 0, 6},
        {"32768", 0, 6},
        {"-32769", 0, 6},
        {"40000", 0, 6},
        {"65535.9", 0, 6},
        {"1E38", 0, 6},
        {"-1E38", 0, 6},
    };
    for (const auto& c : cases) {
        const DoubleNumber value = textToNumber(c.text);
        int result = 0;
        const int code = failureCodeOf([&] { result = roundToWhole(value); });
        EXPECT_EQ(code, c.code) << c.text;
        if (c.code == 0) {
            EXPECT_EQ(result, c.expected) << c.text;
        }
    }
}

TEST(NumbersWhole, RoundToWholeOfSingles) {
    const RoundCase cases[] = {
        {"2.5", 3, 0},
        {"-2.5", -3, 0},
        {"0.49", 0, 0},
        // In single precision this is stored as 0.5.
        {"0.49999999999999999", 1, 0},
        {"-32768.4", -32768, 0},
        {"32767.4", 32767, 0},
        {"32767.5", 0, 6},
        {"-32768.5", 0, 6},
        // Stored as 32767.5 (as a double it gives 32767), and as 32768.
        {"32767.4999", 0, 6},
        {"32767.9995", 0, 6},
    };
    for (const auto& c : cases) {
        const SingleNumber value = toSingle(textToNumber(c.text));
        int result = 0;
        const int code = failureCodeOf([&] { result = roundToWhole(value); });
        EXPECT_EQ(code, c.code) << c.text;
        if (c.code == 0) {
            EXPECT_EQ(result, c.expected) << c.text;
        }
    }
}

TEST(NumbersWhole, RoundToWholeAtTheEdgesOfTheBinaryForm) {
    // Values just at and around one half, built bit by bit.
    constexpr std::uint64_t kTop = std::uint64_t{1} << 55;
    EXPECT_EQ(roundToWhole(DoubleNumber{false, kTop, -56}), 1);          // 0.5
    EXPECT_EQ(roundToWhole(DoubleNumber{false, 2 * kTop - 1, -57}), 0);  // 0.5 - 2^-57
    EXPECT_EQ(roundToWhole(DoubleNumber{true, kTop + 1, -56}), -1);      // -(0.5 + 2^-56)
    EXPECT_EQ(roundToWhole(DoubleNumber{false, kTop, -183}), 0);         // 2^-128
    EXPECT_EQ(roundToWhole(DoubleNumber{true, 3 * (kTop >> 1), -41}), -24576);  // -1.5 x 2^14
    EXPECT_EQ(roundToWhole(DoubleNumber{true, kTop, -40}), -32768);      // -2^15
    EXPECT_EQ(failureCodeOf([] { roundToWhole(DoubleNumber{false, kTop, -40}); }), 6);  // 2^15
    EXPECT_EQ(failureCodeOf([] { roundToWhole(DoubleNumber{false, kTop, 71}); }), 6);
    EXPECT_EQ(roundToWhole(SingleNumber{false, 1u << 23, -24}), 1);        // 0.5
    EXPECT_EQ(roundToWhole(SingleNumber{false, (1u << 24) - 1, -25}), 0);  // 0.5 - 2^-25
    EXPECT_EQ(roundToWhole(SingleNumber{true, 0xFFFFFF, -9}), -32768);     // -32767.998...
    EXPECT_EQ(failureCodeOf([] { roundToWhole(SingleNumber{false, 0xFFFFFF, -9}); }), 6);
}

TEST(NumbersWhole, ByteFromWhole) {
    EXPECT_EQ(byteFromWhole(0), std::string(1, '\0'));
    EXPECT_EQ(byteFromWhole(27), "\x1b");
    EXPECT_EQ(byteFromWhole(255), "\xff");
    for (int whole = 0; whole <= 255; ++whole) {
        const Bytes byte = byteFromWhole(whole);
        ASSERT_EQ(byte.size(), 1u);
        ASSERT_EQ(byteAt(byte, 0), whole);
    }
    for (const int whole : {256, -1, 32767, -32768, 1000}) {
        EXPECT_EQ(failureCodeOf([&] { byteFromWhole(whole); }), 5) << whole;
    }
}

TEST(NumbersWhole, NumberText) {
    const struct {
        int whole;
        const char* text;
    } cases[] = {
        {7, " 7"},   {0, " 0"},       {27, " 27"},         {2400, " 2400"},   {-1, "-1"},
        {10, " 10"}, {255, " 255"},   {32767, " 32767"},   {-32768, "-32768"}, {-305, "-305"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.whole), c.text) << c.whole;
    // The colour numbers, from their single-precision values.
    EXPECT_EQ(numberText(toSingle(textToNumber("7"))), " 7");
    EXPECT_EQ(numberText(toSingle(textToNumber("0"))), " 0");
    EXPECT_EQ(numberText(singleFromWhole(-32768)), "-32768");
}

}  // namespace
}  // namespace zr
