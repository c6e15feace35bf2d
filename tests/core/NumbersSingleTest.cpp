// Single precision: storing a number read from text, whole numbers, products and
// comparisons.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Failure.h"
#include "core/Numbers.h"
#include "tests/doubles/Failures.h"

namespace zr {
namespace {

using test::failureCodeOf;
// Checks single precision numbers field by field: a sign, a mantissa from 2^23 to 2^24 - 1 and an
// exponent, with zero as the default value without a sign. Text goes through textToNumber to a
// 56-bit double and then through toSingle, while whole numbers convert directly. The product and
// comparison tests build operands with these conversions, so an error there can show up in them
// too.
constexpr std::uint64_t kOne56 = std::uint64_t{1} << 55;  // 1 as 2^55 x 2^-55
constexpr std::uint32_t kOne24 = std::uint32_t{1} << 23;  // 1 as 2^23 x 2^-23

struct ToSingleCase {
    DoubleNumber input;
    SingleNumber expected;
    const char* what;
};

TEST(NumbersSingle, ToSingleRoundsToNearestTiesToEven) {
    // 56 bits to 24 drops 32 bits: half of the last place is 2^31.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 31;
    // Dropping 32 bits adds 32 to the exponent. For 0.1 the dropped bits CCCCCCCD are above half,
    // 80000000, so CCCCCC goes up to CCCCCD and -59 becomes -27. When rounding carries to 2^24, as
    // for 2 - 2^-55, the mantissa becomes 2^23 and the exponent rises once more, to -22.
    const ToSingleCase cases[] = {
        {{false, kOne56, -55}, {false, kOne24, -23}, "1"},
        {{false, kOne56 + kHalf, -55}, {false, kOne24, -23}, "1 + half: a tie, down to even"},
        {{false, kOne56 + 3 * kHalf, -55}, {false, kOne24 + 2, -23}, "a tie, up to even"},
        {{false, kOne56 + kHalf + 1, -55}, {false, kOne24 + 1, -23}, "just above the tie"},
        {{false, kOne56 + kHalf - 1, -55}, {false, kOne24, -23}, "just below the tie"},
        {{true, kOne56 + 3 * kHalf, -55}, {true, kOne24 + 2, -23}, "negative tie"},
        {{false, (kOne56 << 1) - 1, -55}, {false, kOne24, -22}, "2 - 2^-55 carries to 2"},
        {{false, 0xCCCCCCCCCCCCCD, -59}, {false, 0xCCCCCD, -27}, "0.1"},
        {{false, kOne56, -183}, {false, kOne24, -151}, "2^-128, the smallest"},
        {{false, kOne56, -184}, {}, "2^-129 is below the range"},
        {{true, kOne56, -200}, {}, "zero has no sign"},
        {{false, 0xFFFFFF00000000, 71}, {false, 0xFFFFFF, 103}, "the largest single"},
        {{}, {}, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(toSingle(c.input), c.expected) << c.what;
}

TEST(NumbersSingle, ToSingleFailsWhenRoundingReaches2To127) {
    // 2^127 - 2^103 is the largest single; from the midpoint 2^127 - 2^102 up, the
    // rounding carries to 2^127.
    EXPECT_EQ(failureCodeOf([] { toSingle({false, (std::uint64_t{1} << 56) - 1, 71}); }), 6);
    // The kept bits FFFFFF are odd, so the tie goes up to 2^24 and out of range. One less in the
    // dropped bits, as on the next line, rounds down and gives no failure.
    EXPECT_EQ(failureCodeOf([] { toSingle({true, 0xFFFFFF80000000, 71}); }), 6);  // the tie
    EXPECT_EQ(failureCodeOf([] { toSingle({false, 0xFFFFFF7FFFFFFF, 71}); }), 0);
    // Read from text: 1.7014118E38 still reads, but does not store.
    const DoubleNumber big = textToNumber("1.7014118E38");
    // The midpoint is about 1.70141178E38, so this value lies above it and fails. 1.7014117E38 is
    // below the largest single by less than half a place and rounds up to it.
    EXPECT_EQ(failureCodeOf([&] { toSingle(big); }), 6);
    EXPECT_EQ(toSingle(textToNumber("1.7014117E38")), (SingleNumber{false, 0xFFFFFF, 103}));
}

TEST(NumbersSingle, StoredTextValuesAreRoundedOnce) {
    // 0.49999999999999999 reads just below 0.5 and stores as 0.5.
    EXPECT_EQ(toSingle(textToNumber("0.49999999999999999")), (SingleNumber{false, kOne24, -24}));
    EXPECT_EQ(toSingle(textToNumber("7")), (SingleNumber{false, 7u << 21, -21}));
    EXPECT_EQ(toSingle(textToNumber("-2.5")), (SingleNumber{true, 5u << 21, -22}));
}

TEST(NumbersSingle, WholeNumbersConvertExactly) {
    EXPECT_EQ(singleFromWhole(0), SingleNumber{});
    EXPECT_EQ(singleFromWhole(1), (SingleNumber{false, kOne24, -23}));
    EXPECT_EQ(singleFromWhole(7), (SingleNumber{false, 7u << 21, -21}));
    EXPECT_EQ(singleFromWhole(-32768), (SingleNumber{true, kOne24, -8}));
    EXPECT_EQ(singleFromWhole(32767), (SingleNumber{false, 32767u << 9, -9}));
    EXPECT_EQ(doubleFromWhole(0), DoubleNumber{});
    EXPECT_EQ(doubleFromWhole(-1), (DoubleNumber{true, kOne56, -55}));
    // 80 = 5 x 2^4, and 5 x 2^53 fills 56 bits, so the exponent is 4 - 53 = -49.
    EXPECT_EQ(doubleFromWhole(80), (DoubleNumber{false, std::uint64_t{5} << 53, -49}));
    // A 16-bit whole number fits in 24 bits, so nothing may be rounded on the way. ASSERT stops at
    // the first mismatch instead of reporting thousands.
    for (int whole = -32768; whole <= 32767; ++whole) {
        ASSERT_EQ(roundToWhole(singleFromWhole(whole)), whole);
        ASSERT_EQ(roundToWhole(doubleFromWhole(whole)), whole);
        ASSERT_EQ(toSingle(doubleFromWhole(whole)), singleFromWhole(whole));
    }
}

TEST(NumbersSingle, CentringProducts) {
    const SingleNumber half = toSingle(textToNumber(".5"));
    EXPECT_EQ(multiply(singleFromWhole(80), half), singleFromWhole(40));
    EXPECT_EQ(roundToWhole(multiply(singleFromWhole(80), half)), 40);
    // A caption of 33 characters: 16.5 rounds away from zero.
    EXPECT_EQ(multiply(singleFromWhole(33), half), (SingleNumber{false, 33u << 18, -19}));
    EXPECT_EQ(roundToWhole(multiply(singleFromWhole(33), half)), 17);
    // Halves go away from zero on both sides, so -16.5 gives -17; ties to even, the rule in
    // toSingle and multiply, would give -16.
    EXPECT_EQ(roundToWhole(multiply(singleFromWhole(-33), half)), -17);
    EXPECT_EQ(multiply(singleFromWhole(-2), singleFromWhole(3)), singleFromWhole(-6));
    EXPECT_EQ(multiply(singleFromWhole(-2), singleFromWhole(-3)), singleFromWhole(6));
    EXPECT_EQ(multiply(singleFromWhole(0), singleFromWhole(-3)), SingleNumber{});
}

TEST(NumbersSingle, ProductsRoundTiesToEvenAndKeepTheRange) {
    // (1 + 2^-23) x 1.5 = 1.5 + 2^-23 + 2^-24: a tie between 1.5 + 2^-23 (odd) and
    // 1.5 + 2^-22 (even).
    EXPECT_EQ(multiply({false, kOne24 + 1, -23}, {false, 3u << 22, -23}),
              (SingleNumber{false, (3u << 22) + 2, -23}));
    // (1 + 2^-23)^2 = 1 + 2^-22 + 2^-46: just above 1 + 2^-22.
    EXPECT_EQ(multiply({false, kOne24 + 1, -23}, {false, kOne24 + 1, -23}),
              (SingleNumber{false, kOne24 + 2, -23}));
    // (2 - 2^-23)^2 = 4 - 2^-21 + 2^-46 rounds down to 4 - 2^-21.
    EXPECT_EQ(multiply({false, 0xFFFFFF, -23}, {false, 0xFFFFFF, -23}), (SingleNumber{false, 0xFFFFFE, -22}));
    // 2^100 x 2^27 = 2^127 fails; 2^-128 x 0.5 becomes 0.
    EXPECT_EQ(failureCodeOf([] { multiply({false, kOne24, 77}, {false, kOne24, 4}); }), 6);
    EXPECT_EQ(multiply({false, kOne24, -151}, {true, kOne24, -24}), SingleNumber{});
    // Times -1 the smallest magnitude is still in range and keeps its sign; the halved product
    // above becomes zero and loses it.
    EXPECT_EQ(multiply({false, kOne24, -151}, {true, kOne24, -23}), (SingleNumber{true, kOne24, -151}));
}

TEST(NumbersSingle, CompareByExactValue) {
    const SingleNumber seven = singleFromWhole(7);
    EXPECT_EQ(compare(toSingle(textToNumber("7")), seven), 0);
    EXPECT_EQ(compare(toSingle(textToNumber("8")), seven), 1);
    EXPECT_EQ(compare(toSingle(textToNumber("0")), singleFromWhole(0)), 0);
    // Text without a number reads as 0, so it equals a typed 0.
    EXPECT_EQ(compare(toSingle(textToNumber("A")), singleFromWhole(0)), 0);
    EXPECT_EQ(compare(singleFromWhole(-1), singleFromWhole(0)), -1);
    EXPECT_EQ(compare(singleFromWhole(0), singleFromWhole(-1)), 1);
    EXPECT_EQ(compare(singleFromWhole(-2), singleFromWhole(-1)), -1);
    // Singles near 7 are 2^-21 apart, about 0.00000048. A step of 0.000001 therefore survives
    // storing, while 0.0000001 is under half a place and is lost.
    EXPECT_EQ(compare(toSingle(textToNumber("7.000001")), seven), 1);
    EXPECT_EQ(compare(toSingle(textToNumber("6.999999")), seven), -1);
    // Closer to 7 than half a single place: stored as 7.
    EXPECT_EQ(compare(toSingle(textToNumber("7.0000001")), seven), 0);
    EXPECT_EQ(compare(toSingle(textToNumber("6.9999999")), seven), 0);
    EXPECT_EQ(compare(toSingle(textToNumber("1.25")), toSingle(textToNumber("1.5"))), -1);
    EXPECT_EQ(compare(toSingle(textToNumber("3E-39")), SingleNumber{}), 1);
    EXPECT_EQ(compare(toSingle(textToNumber("-3E-39")), SingleNumber{}), -1);
    // Both mantissas are 2^23, so the exponents -23 and -151 must decide.
    EXPECT_EQ(compare(singleFromWhole(1), {false, kOne24, -151}), 1);  // 1 against 2^-128
    // Steps of 7 and 11 from the same start meet every 77, so the grid holds equal pairs as well
    // as both orders and both signs.
    for (int a = -300; a <= 300; a += 7) {
        for (int b = -300; b <= 300; b += 11) {
            ASSERT_EQ(compare(singleFromWhole(a), singleFromWhole(b)), (a > b) - (a < b)) << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace zr
