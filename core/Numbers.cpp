// The number rules: reading numbers from text into double precision, rounding to
// single precision and to whole numbers, bytes and number texts.
//
// A number read from text is M x 10^A, M a whole number and A between -55 and 38.
// It is rounded to 56 bits exactly: M and the power of ten are held as exact
// whole numbers of a few hundred bits, and the quotient is formed bit by bit.
#include "core/Numbers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "text/AsciiCase.h"
#include "core/Failure.h"

namespace zr {
namespace {

constexpr int kDoubleBits = 56;
constexpr int kSingleBits = 24;
// Magnitudes reach from 2^kLowestPower up to, not including, 2^kOverflowPower.
constexpr int kOverflowPower = 127;
constexpr int kLowestPower = -128;
// The decimal adjustment A of a number text: above 38 fails, below -55 reads as 0.
constexpr std::int64_t kHighestAdjustment = 38;
constexpr std::int64_t kLowestAdjustment = -55;
// An exponent above this counts as this.
constexpr int kExponentCap = 32767;
// A mantissa of this many significant digits is at least 10^94; with A >= -55
// the value is at least 10^39, beyond the range.
constexpr std::size_t kOverflowDigits = 95;

// ---------------------------------------------------------------------------
// Exact unsigned whole numbers of any size, as 32-bit limbs, lowest first, with
// no zero limb at the top.
class BigWhole {
public:
    explicit BigWhole(std::uint64_t value = 0) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    bool isZero() const { return limbs_.empty(); }

    int bitLength() const {
        if (limbs_.empty()) return 0;
        return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
    }

    // this = this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }

    BigWhole shiftedLeft(int bits) const {
        if (isZero() || bits == 0) return *this;
        BigWhole result;
        const std::size_t limbShift = static_cast<std::size_t>(bits / 32);
        const int bitShift = bits % 32;
        result.limbs_.assign(limbShift, 0);
        std::uint32_t carry = 0;
        for (const auto limb : limbs_) {
            if (bitShift == 0) {
                result.limbs_.push_back(limb);
            } else {
                result.limbs_.push_back((limb << bitShift) | carry);
                carry = limb >> (32 - bitShift);
            }
        }
        if (carry != 0) result.limbs_.push_back(carry);
        return result;
    }

    friend int compareWholes(const BigWhole& a, const BigWhole& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    // this = this - other, for other <= this.
    void subtract(const BigWhole& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                                      (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0) difference += std::int64_t{1} << 32;
            limbs_[i] = static_cast<std::uint32_t>(difference);
        }
        trim();
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

BigWhole powerOfTen(std::int64_t power) {
    BigWhole result(1);
    for (std::int64_t i = 0; i < power; ++i) result.multiplyAdd(10, 0);
    return result;
}

// ---------------------------------------------------------------------------
// A magnitude mantissa x 2^exponent with the mantissa's leading bit at a fixed
// place, or zero.
struct Rounded {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

// Rounds (whole + fraction) x 2^exponent to `bits` significant bits, to the
// nearest value, an exact tie to the even mantissa. whole is not 0; fraction lies
// in 0 up to 1 and is not 0 exactly when `inexact` is set.
Rounded roundToBits(std::uint64_t whole, bool inexact, int exponent, int bits) {
    const int length = std::bit_width(whole);
    if (length <= bits) {
        // Wide enough already; only an exact value can come this way.
        return {whole << (bits - length), exponent - (bits - length)};
    }
    const int dropped = length - bits;
    std::uint64_t mantissa = whole >> dropped;
    const std::uint64_t rest = whole & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const bool up = rest > half || (rest == half && (inexact || (mantissa & 1) != 0));
    exponent += dropped;
    if (up) {
        ++mantissa;
        if (mantissa == std::uint64_t{1} << bits) {
            mantissa >>= 1;
            ++exponent;
        }
    }
    return {mantissa, exponent};
}

// Keeps a rounded magnitude with `bits` significant bits in range: failure 6
// from 2^127, 0 below 2^-128.
Rounded applyRange(Rounded value, int bits) {
    const int leadingPower = value.exponent + bits - 1;
    if (leadingPower >= kOverflowPower) raiseFailure(FailureCode::Overflow);
    if (leadingPower < kLowestPower) return {};
    return value;
}

DoubleNumber makeDouble(bool negative, Rounded value) {
    if (value.mantissa == 0) return {};
    return {negative, value.mantissa, value.exponent};
}

SingleNumber makeSingle(bool negative, Rounded value) {
    if (value.mantissa == 0) return {};
    return {negative, static_cast<std::uint32_t>(value.mantissa), value.exponent};
}

// numerator / denominator, both not 0, rounded to 56 bits.
Rounded roundQuotient(BigWhole numerator, BigWhole denominator) {
    // Scale so that the quotient has 58 or 59 bits: enough for the rounding bit.
    const int scale = numerator.bitLength() - denominator.bitLength() - (kDoubleBits + 2);
    if (scale >= 0) {
        denominator = denominator.shiftedLeft(scale);
    } else {
        numerator = numerator.shiftedLeft(-scale);
    }
    std::uint64_t quotient = 0;
    for (int bit = kDoubleBits + 2; bit >= 0; --bit) {
        const BigWhole part = denominator.shiftedLeft(bit);
        if (compareWholes(numerator, part) >= 0) {
            numerator.subtract(part);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return roundToBits(quotient, !numerator.isZero(), scale, kDoubleBits);
}

// ---------------------------------------------------------------------------
// The characters of a number text as textToNumber takes them: blanks, tabs and
// line feeds are skipped before each one, letters count as capitals.
class TextReader {
public:
    explicit TextReader(const Bytes& text) : text_(text) {}

    // The next character, or -1 at the end of the text.
    int peek() {
        while (position_ < text_.size() && isSkipped(byteAt(text_, position_))) ++position_;
        if (position_ >= text_.size()) return -1;
        const int byte = byteAt(text_, position_);
        return static_cast<std::uint8_t>(ascii::upper(static_cast<char>(byte)));
    }

    void take() { ++position_; }

    bool takeIf(int character) {
        if (peek() != character) return false;
        take();
        return true;
    }

private:
    static bool isSkipped(std::uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n'; }

    const Bytes& text_;
    std::size_t position_ = 0;
};

int digitValue(int character, int base) {
    int value = -1;
    if (character >= '0' && character <= '9') value = character - '0';
    if (character >= 'A' && character <= 'F') value = character - 'A' + 10;
    return value < base ? value : -1;
}

// What textToNumber gathers before the value is formed: the sign, the mantissa
// M (its significant digits, or a whole value from the & forms) and A.
struct NumberParts {
    bool negative = false;
    std::string digits;                 // M without leading zeros, at most kOverflowDigits kept
    std::size_t significantDigits = 0;  // how many digits M has without leading zeros
    std::int64_t adjustment = 0;        // A
};

void readBasedMantissa(TextReader& reader, NumberParts& parts) {
    int base = 8;
    if (reader.takeIf('H')) {
        base = 16;
    } else {
        reader.takeIf('O');
    }
    std::uint32_t value = 0;
    for (int digit = digitValue(reader.peek(), base); digit >= 0;
         digit = digitValue(reader.peek(), base)) {
        reader.take();
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        if (value > 0xFFFF) raiseFailure(FailureCode::Overflow);
    }
    // The 16 bits as a signed value: FFFF is -1.
    if (value >= 0x8000) {
        parts.negative = true;
        value = 0x10000 - value;
    }
    if (value != 0) {
        parts.digits = std::to_string(value);
        parts.significantDigits = parts.digits.size();
    }
}

void readDecimalMantissa(TextReader& reader, NumberParts& parts) {
    if (reader.takeIf('-')) {
        parts.negative = true;
    } else {
        reader.takeIf('+');
    }
    bool afterStop = false;
    std::int64_t digitsAfterStop = 0;
    for (;;) {
        const int character = reader.peek();
        if (character == '.' && !afterStop) {
            reader.take();
            afterStop = true;
            continue;
        }
        if (character < '0' || character > '9') break;
        reader.take();
        if (afterStop) ++digitsAfterStop;
        if (character == '0' && parts.significantDigits == 0) continue;  // leading zero
        ++parts.significantDigits;
        if (parts.digits.size() < kOverflowDigits) parts.digits.push_back(static_cast<char>(character));
    }
    parts.adjustment = -digitsAfterStop;
}

void readSuffixOrExponent(TextReader& reader, NumberParts& parts) {
    const int character = reader.peek();
    if (character == '%' || character == '#' || character == '!') {
        reader.take();
        return;
    }
    if (character != 'E' && character != 'D') return;
    reader.take();
    bool negativeExponent = false;
    if (reader.takeIf('-')) {
        negativeExponent = true;
    } else {
        reader.takeIf('+');
    }
    int exponent = 0;
    for (int digit = digitValue(reader.peek(), 10); digit >= 0; digit = digitValue(reader.peek(), 10)) {
        reader.take();
        exponent = std::min(exponent * 10 + digit, kExponentCap);
    }
    parts.adjustment += negativeExponent ? -exponent : exponent;
}

DoubleNumber formValue(const NumberParts& parts) {
    if (parts.adjustment > kHighestAdjustment) raiseFailure(FailureCode::Overflow);
    if (parts.significantDigits == 0 || parts.adjustment < kLowestAdjustment) return {};
    if (parts.significantDigits >= kOverflowDigits) raiseFailure(FailureCode::Overflow);
    BigWhole numerator;
    for (const char digit : parts.digits) {
        numerator.multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    }
    BigWhole denominator(1);
    if (parts.adjustment >= 0) {
        for (std::int64_t i = 0; i < parts.adjustment; ++i) numerator.multiplyAdd(10, 0);
    } else {
        denominator = powerOfTen(-parts.adjustment);
    }
    return makeDouble(parts.negative,
                      applyRange(roundQuotient(numerator, denominator), kDoubleBits));
}

// The nearest whole number to (negative ? -1 : 1) x mantissa x 2^exponent, halves
// away from zero; failure 6 outside -32768..32767.
int roundMagnitudeToWhole(bool negative, std::uint64_t mantissa, int exponent) {
    if (mantissa == 0) return 0;
    const std::uint64_t limit = negative ? 32768 : 32767;
    std::uint64_t magnitude = 0;
    if (exponent >= 0) {
        if (std::bit_width(mantissa) + exponent > 16) raiseFailure(FailureCode::Overflow);
        magnitude = mantissa << exponent;
    } else if (exponent < -64) {
        magnitude = 0;  // below 2^64 x 2^-65, so below one half
    } else {
        const int fractionBits = -exponent;
        const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
        const std::uint64_t whole = fractionBits == 64 ? 0 : mantissa >> fractionBits;
        const std::uint64_t fraction =
            fractionBits == 64 ? mantissa : mantissa & ((std::uint64_t{1} << fractionBits) - 1);
        magnitude = whole + (fraction >= half ? 1 : 0);
    }
    if (magnitude > limit) raiseFailure(FailureCode::Overflow);
    const int result = static_cast<int>(magnitude);
    return negative ? -result : result;
}

std::uint64_t wholeMagnitude(int whole) {
    const std::int64_t wide = whole;
    return static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
}

// -1, 0 or 1: the sign of the value.
int signOf(bool negative, std::uint64_t mantissa) {
    if (mantissa == 0) return 0;
    return negative ? -1 : 1;
}

}  // namespace

DoubleNumber textToNumber(const Bytes& text) {
    TextReader reader(text);
    NumberParts parts;
    if (reader.takeIf('&')) {
        readBasedMantissa(reader, parts);
    } else {
        readDecimalMantissa(reader, parts);
    }
    readSuffixOrExponent(reader, parts);
    return formValue(parts);
}

SingleNumber toSingle(const DoubleNumber& value) {
    if (value.isZero()) return {};
    return makeSingle(value.negative,
                      applyRange(roundToBits(value.mantissa, false, value.exponent, kSingleBits),
                                 kSingleBits));
}

SingleNumber singleFromWhole(int whole) {
    if (whole == 0) return {};
    return makeSingle(whole < 0,
                      applyRange(roundToBits(wholeMagnitude(whole), false, 0, kSingleBits),
                                 kSingleBits));
}

DoubleNumber doubleFromWhole(int whole) {
    if (whole == 0) return {};
    return makeDouble(whole < 0,
                      applyRange(roundToBits(wholeMagnitude(whole), false, 0, kDoubleBits),
                                 kDoubleBits));
}

SingleNumber multiply(const SingleNumber& a, const SingleNumber& b) {
    if (a.isZero() || b.isZero()) return {};
    const std::uint64_t product = std::uint64_t{a.mantissa} * b.mantissa;
    return makeSingle(a.negative != b.negative,
                      applyRange(roundToBits(product, false, a.exponent + b.exponent, kSingleBits),
                                 kSingleBits));
}

int compare(const SingleNumber& a, const SingleNumber& b) {
    const int signA = signOf(a.negative, a.mantissa);
    const int signB = signOf(b.negative, b.mantissa);
    if (signA != signB || signA == 0) return signA < signB ? -1 : (signA > signB ? 1 : 0);
    // Same sign, both non-zero: compare the magnitudes by their leading bit, then by
    // the mantissas brought to the same width.
    const int lengthA = std::bit_width(a.mantissa);
    const int lengthB = std::bit_width(b.mantissa);
    const int leadingA = a.exponent + lengthA;
    const int leadingB = b.exponent + lengthB;
    int magnitudeOrder = 0;
    if (leadingA != leadingB) {
        magnitudeOrder = leadingA < leadingB ? -1 : 1;
    } else {
        const std::uint64_t alignedA = std::uint64_t{a.mantissa} << (32 - lengthA);
        const std::uint64_t alignedB = std::uint64_t{b.mantissa} << (32 - lengthB);
        magnitudeOrder = alignedA < alignedB ? -1 : (alignedA > alignedB ? 1 : 0);
    }
    return signA * magnitudeOrder;
}

int roundToWhole(const DoubleNumber& value) {
    return roundMagnitudeToWhole(value.negative, value.mantissa, value.exponent);
}

int roundToWhole(const SingleNumber& value) {
    return roundMagnitudeToWhole(value.negative, value.mantissa, value.exponent);
}

Bytes byteFromWhole(int whole) {
    if (whole < 0 || whole > 255) raiseFailure(FailureCode::IllegalFunctionCall);
    return oneByte(whole);
}

Bytes numberText(int whole) {
    Bytes text(1, whole < 0 ? '-' : ' ');
    text += std::to_string(wholeMagnitude(whole));
    return text;
}

Bytes numberText(const SingleNumber& value) { return numberText(roundToWhole(value)); }

std::ostream& operator<<(std::ostream& out, const DoubleNumber& value) {
    return out << (value.negative ? "-" : "") << value.mantissa << "*2^" << value.exponent;
}

std::ostream& operator<<(std::ostream& out, const SingleNumber& value) {
    return out << (value.negative ? "-" : "") << value.mantissa << "*2^" << value.exponent;
}

}  // namespace zr
