#include "screen/LineEditor.h"

#include <cstdint>

#include "console/Keys.h"

namespace zr {

namespace {

constexpr std::uint8_t kLowestAccepted = 32;
constexpr std::uint8_t kHighestAccepted = 122;

}  // namespace

FieldEnd editLine(Run& run, const FieldSpec& field) {
    TextScreen& screen = run.screen;

    Bytes typedText;
    int lastCharRow = field.row;
    int lastCharColumn = field.column;

    screen.locate(field.row, field.column);
    screen.printText(Bytes(static_cast<std::size_t>(field.length), ' '));
    screen.endLine();
    screen.locate(field.row, field.column);

    for (;;) {
        const Key key = run.keyboard.waitForKey();
        if (keys::isCtrlLeft(key)) return {EditStatus::Back, {}};
        if (keys::isExtended(key)) continue;  // other extended keys do nothing
        if (keys::isEscape(key)) return {EditStatus::Escape, {}};
        if (keys::isEnter(key)) {
            if (typedText.empty()) return {EditStatus::Normal, {}};
            screen.printText(oneByte(keys::kEnter));
            screen.endLine();
            return {EditStatus::Normal, std::move(typedText)};
        }
        if (keys::isBackspace(key)) {
            if (typedText.empty()) continue;
            screen.locate(lastCharRow, lastCharColumn);
            screen.printText(" ");
            screen.endLine();
            screen.locate(lastCharRow, lastCharColumn);
            typedText.pop_back();
            --lastCharColumn;
            continue;
        }
        const std::uint8_t b = keys::upperCase(key.code);
        if (b < kLowestAccepted || b > kHighestAccepted) continue;
        if (static_cast<int>(typedText.size()) == field.length) continue;
        lastCharRow = screen.cursorRow();
        lastCharColumn = screen.cursorColumn();
        screen.printText(oneByte(b));
        typedText.push_back(static_cast<char>(b));
    }
}

}  // namespace zr
