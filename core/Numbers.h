#pragma once
// Numbers as the utility reads, keeps and prints them: a number text is read into
// a 56-bit mantissa, numbers are kept and compared in single precision (24-bit
// mantissa), and both range from 2^-128 up to but not including 2^127; whole
// numbers are 16-bit signed; bytes are 0..255.
//
// Both number forms are kept independent of the host's floating-point types, whose
// precision and range differ from these.
#include <cstdint>
#include <iosfwd>

#include "core/Bytes.h"

namespace zr {

// value = (negative ? -1 : 1) * mantissa * 2^exponent. Zero has mantissa 0.
// A non-zero mantissa is normalised: bit 55 (DoubleNumber) or bit 23 (SingleNumber)
// is set.
struct DoubleNumber {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
    bool isZero() const { return mantissa == 0; }
    bool operator==(const DoubleNumber&) const = default;
};

struct SingleNumber {
    bool negative = false;
    std::uint32_t mantissa = 0;
    int exponent = 0;
    bool isZero() const { return mantissa == 0; }
    bool operator==(const SingleNumber&) const = default;
};

// The text read as a number: blanks, tabs and line feeds are skipped anywhere; an
// optional sign, decimal digits with at most one full stop, and an optional
// exponent (E or D, a sign, digits), or &H / &O / & followed by hexadecimal or
// octal digits for a 16-bit value; reading stops at the first other character (an
// empty or unreadable text is 0). The value is rounded to 56 bits, ties to even;
// below 2^-128 it is 0. Fails with 6 (overflow) when it reaches 2^127, or when an &
// form exceeds 16 bits.
DoubleNumber textToNumber(const Bytes& text);
// Rounded to 24 bits, ties to even (failure 6 when it reaches 2^127).
SingleNumber toSingle(const DoubleNumber& value);
// Exact conversions of whole numbers.
SingleNumber singleFromWhole(int whole);
DoubleNumber doubleFromWhole(int whole);
// Single-precision product, rounded to 24 bits (failure 6 at 2^127, 0 below 2^-128).
SingleNumber multiply(const SingleNumber& a, const SingleNumber& b);
// -1, 0 or 1 by exact value.
int compare(const SingleNumber& a, const SingleNumber& b);

// Nearest whole number, halves away from zero (failure 6 outside -32768..32767).
int roundToWhole(const DoubleNumber& value);
int roundToWhole(const SingleNumber& value);
// The one byte w (failure 5 outside 0..255).
Bytes byteFromWhole(int whole);
// Sign place ("-" or a blank), then the digits: numberText(7) is " 7".
Bytes numberText(int whole);
// The same for a single-precision number with a whole value (failure 6 outside
// -32768..32767, as roundToWhole).
Bytes numberText(const SingleNumber& value);

// Sign, mantissa and binary exponent as text ("-36028797018963968*2^-55"), for
// messages.
std::ostream& operator<<(std::ostream& out, const DoubleNumber& value);
std::ostream& operator<<(std::ostream& out, const SingleNumber& value);

}  // namespace zr
