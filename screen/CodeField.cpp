#include "screen/CodeField.h"

#include "config/Numbers.h"
#include "config/PrintNumber.h"
#include "screen/LineEditor.h"

namespace zr {

namespace {

// The columns blanked from the field's start before it is edited, where the codes
// shown there before stand (columns 33 to 66 for the printer-code fields).
constexpr int kFieldAreaBlanks = 34;
// The columns the redisplay counts for each code when it blanks the rest.
constexpr int kColumnsPerCode = 3;
// Line feed and carriage return would break the line structure of the file.
constexpr int kDroppedCodes[] = {10, 13};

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

// Each maximal run of non-blank bytes is one code, converted from left to right;
// a failing code ends the conversion there.
Bytes convertCodes(const Bytes& typedText) {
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

void redisplay(Run& run, const FieldSpec& field, const Bytes& codes) {
    TextScreen& screen = run.screen;
    screen.locate(field.row, field.column);
    for (char code : codes) printNumber(screen, static_cast<std::uint8_t>(code));
    const int rest = field.length - kColumnsPerCode * static_cast<int>(codes.size());
    if (rest > 0) {
        screen.printText(Bytes(static_cast<std::size_t>(rest), ' '));
        screen.endLine();
    }
}

}  // namespace

void editCodeField(Run& run) {
    RunState& state = run.state;
    const FieldSpec field = state.fieldSpec;

    run.screen.locate(field.row, field.column);
    run.screen.printBlanks(kFieldAreaBlanks);
    state.codeResult.clear();

    editLine(run);
    if (state.status == EditStatus::Escape || state.status == EditStatus::Back) return;

    state.codeResult = convertCodes(state.currentKey);
    redisplay(run, field, state.codeResult);
    state.status = EditStatus::Normal;
}

}  // namespace zr
