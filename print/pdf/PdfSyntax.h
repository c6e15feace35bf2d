#pragma once
// The pieces of PDF's syntax that documents are written in: numbers to a
// thousandth, literal strings of any bytes, text strings for the document's
// information (UTF-16 where they are not plain ASCII), and hexadecimal codes.
#include <cstdint>
#include <string>
#include <string_view>

namespace zr::pdf {

// A number with at most three decimals and no trailing zeros ("12", "-0.5",
// "7.125"); anything not finite is written as 0.
void appendNumber(std::string& out, double value);
// The bytes in parentheses, each parenthesis, backslash and carriage return
// escaped (a bare carriage return would be read as a line feed).
void appendLiteral(std::string& out, std::string_view bytes);
// A text string of UTF-8: a literal string where it is printable ASCII, else
// UTF-16BE with its byte order mark in hexadecimal (a byte that is not UTF-8 is
// taken as Latin-1).
std::string textString(std::string_view utf8);
// Four hexadecimal digits, upper case.
void appendHex4(std::string& out, std::uint32_t value);

}  // namespace zr::pdf
