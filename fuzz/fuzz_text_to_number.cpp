// Arbitrary text read as a number, stored in single precision and rounded to a
// whole number. Only failure 6 may come out, and every result must be a proper
// number of its form. Reading must not depend on the case of letters or on
// blanks added at the end.
#include <cstddef>
#include <cstdint>

#include "text/AsciiCase.h"
#include "core/Failure.h"
#include "core/Numbers.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

bool properDouble(const zr::DoubleNumber& value) {
    if (value.isZero()) return !value.negative && value.exponent == 0;
    return (value.mantissa >> 55) == 1 && value.exponent >= -183 && value.exponent <= 71;
}

bool properSingle(const zr::SingleNumber& value) {
    if (value.isZero()) return !value.negative && value.exponent == 0;
    return (value.mantissa >> 23) == 1 && value.exponent >= -151 && value.exponent <= 103;
}

// The whole number agrees in sign with the value and lies in range.
bool properWhole(int whole, bool negative, bool zero) {
    if (whole < -32768 || whole > 32767) return false;
    if (zero) return whole == 0;
    return whole == 0 || (whole < 0) == negative;
}

struct Read {
    bool failed = false;
    zr::DoubleNumber value;
};

Read readNumber(const zr::Bytes& text) {
    try {
        return {false, zr::textToNumber(text)};
    } catch (const zr::Failure& failure) {
        check(failure.code() == zr::FailureCode::Overflow);
        return {true, {}};
    }
}

template <typename Number>
void checkRounding(const Number& value) {
    try {
        check(properWhole(zr::roundToWhole(value), value.negative, value.isZero()));
    } catch (const zr::Failure& failure) {
        check(failure.code() == zr::FailureCode::Overflow);
        check(!value.isZero());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zr::Bytes text(reinterpret_cast<const char*>(data), size);
    const Read read = readNumber(text);

    const zr::Bytes upper = zr::ascii::upper(text);
    const Read readUpper = readNumber(upper + " \t\n");
    check(read.failed == readUpper.failed && read.value == readUpper.value);
    if (read.failed) return 0;

    check(properDouble(read.value));
    checkRounding(read.value);
    try {
        const zr::SingleNumber single = zr::toSingle(read.value);
        check(properSingle(single));
        check(single.isZero() == read.value.isZero());
        check(single.negative == read.value.negative);
        checkRounding(single);
    } catch (const zr::Failure& failure) {
        check(failure.code() == zr::FailureCode::Overflow);
        // Only a value in the top half of the last place below 2^127 rounds up to it.
        check(read.value.exponent == 71 && read.value.mantissa >= 0xFFFFFF80000000);
    }
    return 0;
}
