#include "screen/CodeField.h"

#include "config/PrinterCodes.h"
#include "console/PrintNumber.h"
#include "screen/LineEditor.h"

namespace zr {

namespace {

// The columns blanked from the field's start before it is edited, where the codes
// shown there before stand (columns 33 to 66 for the printer-code fields).
constexpr int kFieldAreaBlanks = 34;
// The columns the redisplay counts for each code when it blanks the rest.
constexpr int kColumnsPerCode = 3;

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

FieldEnd editCodeField(Run& run, const FieldSpec& field) {
    run.screen.locate(field.row, field.column);
    run.screen.printBlanks(kFieldAreaBlanks);

    const FieldEnd typed = editLine(run, field);
    if (typed.status == EditStatus::Escape || typed.status == EditStatus::Back) return {typed.status, {}};

    Bytes codes = codesFromText(typed.text);
    redisplay(run, field, codes);
    return {EditStatus::Normal, std::move(codes)};
}

}  // namespace zr
