/*
 * Turns values into PDF tokens, appended to a string the caller owns or returned as a new one,
 * with no state kept between calls. Text takes one of two paths: printable ASCII is escaped as a
 * literal, and anything else is decoded to code points and written as hexadecimal UTF-16 units.
 */
#include "print/pdf/PdfSyntax.h"

#include <cmath>
#include <vector>

namespace zr::pdf {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The code points of UTF-8 text; a byte that starts no valid sequence stands for
// itself (Latin-1).
std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
        const unsigned char lead = byte(i);
        // The lead byte's high bits give the length, so 0xC3 starts two bytes; 0 marks a byte that
        // cannot start a sequence.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        bool valid = length > 0 && i + length <= utf8.size();
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xc0) == 0x80;
            point = point << 6 | (byte(i + k) & 0x3f);
        }
        // Surrogates are refused because they are halves of UTF-16 pairs, not characters.
        if (!valid || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            points.push_back(lead);
            // Only one byte is passed, so the next is tried afresh: E9 41 gives U+00E9, then "A".
            ++i;
        } else {
            points.push_back(point);
            i += length;
        }
    }
    return points;
}

}  // namespace

void appendNumber(std::string& out, double value) {
    // The bound also keeps the product below within a long long; larger values are written as 0
    // too.
    if (!std::isfinite(value) || std::fabs(value) > 1e12) {
        out += '0';
        return;
    }
    // Rounding before splitting lets a carry reach the whole part (1.9996 gives "2") and leaves no
    // "-0".
    long long thousandths = std::llround(value * 1000);
    if (thousandths < 0) {
        out += '-';
        thousandths = -thousandths;
    }
    char digits[24];
    int count = 0;
    for (long long whole = thousandths / 1000; count == 0 || whole > 0; whole /= 10)
        digits[count++] = static_cast<char>('0' + whole % 10);
    while (count > 0) out += digits[--count];
    int fraction = static_cast<int>(thousandths % 1000);
    if (fraction == 0) return;
    out += '.';
    // Stopping when nothing remains drops trailing zeros but keeps leading ones: 50 thousandths
    // give ".05".
    for (int digit = 100; fraction > 0; digit /= 10) {
        out += static_cast<char>('0' + fraction / digit);
        fraction %= digit;
    }
}

void appendLiteral(std::string& out, std::string_view bytes) {
    out += '(';
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    out += ')';
}

std::string textString(std::string_view utf8) {
    bool plain = true;
    for (char c : utf8) plain = plain && c >= 0x20 && c < 0x7f;
    std::string out;
    if (plain) {
        appendLiteral(out, utf8);
        return out;
    }
    out = "<FEFF";
    for (char32_t point : codePoints(utf8)) {
        if (point >= 0x10000) {
            // A surrogate pair: U+1F600 less 0x10000 is 0xF600, giving D83D and DE00.
            appendHex4(out, 0xd800 + ((point - 0x10000) >> 10));
            appendHex4(out, 0xdc00 + ((point - 0x10000) & 0x3ff));
        } else {
            appendHex4(out, point);
        }
    }
    out += '>';
    return out;
}

void appendHex4(std::string& out, std::uint32_t value) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[value >> shift & 0xf];
}

}  // namespace zr::pdf
