#include "config/PrinterCodes.h"

#include "core/Numbers.h"

namespace zr {

namespace {

// Line feed and carriage return would break the line structure of the file; 26
// marks the end of its data, so that a field holding it would make the whole file
// read as the defaults.
constexpr int kDroppedCodes[] = {10, 13, 26};

bool isDropped(int whole) {
    for (int dropped : kDroppedCodes)
        if (whole == dropped) return true;
    return false;
}

void convertToken(const Bytes& token, Bytes& collectedCodes) {
    const int whole = roundToWhole(textToNumber(token));
    if (isDropped(whole)) return;
    collectedCodes += byteFromWhole(whole);
}

}  // namespace

Bytes codesFromText(const Bytes& typedText) {
    Bytes collectedCodes;
    std::size_t tokenStart = 0;
    bool tokenOpen = false;
    for (std::size_t position = 0; position < typedText.size(); ++position) {
        const bool blank = typedText[position] == ' ';
        if (!blank && !tokenOpen) {
            tokenStart = position;
            tokenOpen = true;
        } else if (blank && tokenOpen) {
            convertToken(typedText.substr(tokenStart, position - tokenStart), collectedCodes);
            tokenOpen = false;
        }
    }
    if (tokenOpen) convertToken(typedText.substr(tokenStart), collectedCodes);
    return collectedCodes;
}

}  // namespace zr
