#include "screen/LineEditor.h"

#include <cstdint>

#include "console/Keys.h"

namespace zr {

namespace {

constexpr std::uint8_t kUpperCaseAbove = 96;
constexpr std::uint8_t kUpperCaseShift = 32;
constexpr std::uint8_t kLowestAccepted = 32;
constexpr std::uint8_t kHighestAccepted = 122;

void finish(RunState& state, EditStatus status, Bytes text = {}) {
    state.status = status;
    state.currentKey = std::move(text);
}

}  // namespace

void editLine(Run& run) {
    TextScreen& screen = run.screen;
    RunState& state = run.state;
    const FieldSpec field = state.fieldSpec;

    Bytes typedText;
    int lastCharRow = field.row;
    int lastCharColumn = field.column;
    state.status = EditStatus::Normal;

    screen.locate(field.row, field.column);
    screen.printText(Bytes(static_cast<std::size_t>(field.length), ' '));
    screen.endLine();
    screen.locate(field.row, field.column);

    for (;;) {
        const Bytes key = run.keyboard.waitForKey();
        if (key.size() == 2) {
            if (byteAt(key, 1) == keys::kCtrlLeftScan) return finish(state, EditStatus::Back);
            continue;  // other extended keys do nothing
        }
        std::uint8_t b = byteAt(key, 0);
        if (b == keys::kEscape) return finish(state, EditStatus::Escape);
        if (b > kUpperCaseAbove) b = static_cast<std::uint8_t>(b - kUpperCaseShift);
        if (b == keys::kEnter) {
            if (typedText.empty()) return finish(state, EditStatus::Normal);
            screen.printText(oneByte(keys::kEnter));
            screen.endLine();
            return finish(state, EditStatus::Normal, std::move(typedText));
        }
        if (b == keys::kBackspace) {
            if (typedText.empty()) continue;
            screen.locate(lastCharRow, lastCharColumn);
            screen.printText(" ");
            screen.endLine();
            screen.locate(lastCharRow, lastCharColumn);
            typedText.pop_back();
            --lastCharColumn;
            continue;
        }
        if (b < kLowestAccepted || b > kHighestAccepted) continue;
        if (static_cast<int>(typedText.size()) == field.length) continue;
        lastCharRow = screen.cursorRow();
        lastCharColumn = screen.cursorColumn();
        screen.printText(oneByte(b));
        typedText.push_back(static_cast<char>(b));
    }
}

}  // namespace zr
