#pragma once
// The console on the in-memory doubles, wired as the program wires it, with helpers that compare the display
// with an expected screen of 25 rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Failure.h"
#include "console/Keys.h"
#include "console/WiredConsole.h"
#include "tests/doubles/FakeClock.h"
#include "tests/doubles/ScriptedKeyboard.h"
#include "tests/doubles/VirtualDisplay.h"

namespace zr::test {

struct Console {
    explicit Console(int columns = 80, bool monochrome = false) : display(columns, monochrome) {}

    VirtualDisplay display;
    FakeClock clock;
    ScriptedKeyboard keys;
    WiredConsole wired{display, keys, clock};
    FunctionKeyLine& keyLine = wired.keyLine;
    TextScreen& screen = wired.screen;
    Keyboard& keyboard = wired.keyboard;

    // An empty screen of the display's width, as VirtualDisplay::rows() shows it.
    std::vector<std::string> blankRows() const {
        return std::vector<std::string>(VirtualDisplay::kRows, std::string(static_cast<std::size_t>(display.columns()), ' '));
    }
    // Writes "row N" at column 1 of every row, so that moved rows can be told apart.
    void labelRows() {
        for (int r = 1; r <= VirtualDisplay::kRows; ++r) {
            screen.locate(r, 1);
            screen.printText("row " + std::to_string(r));
        }
    }
};

// The next key as the system prints it ("" when none is waiting).
inline Bytes polled(Keyboard& keyboard) {
    const std::optional<Key> key = keyboard.pollKey();
    return key ? keys::keyText(*key) : Bytes();
}

// Both the screen's cursor and the display's cursor stand at row, column.
inline void expectCursorAt(const Console& c, int row, int column) {
    EXPECT_EQ(c.screen.cursorRow(), row);
    EXPECT_EQ(c.screen.cursorColumn(), column);
    EXPECT_EQ(c.display.cursorRow(), row) << "display cursor";
    EXPECT_EQ(c.display.cursorColumn(), column) << "display cursor";
}

// Places text into expected rows at a 1-based row and column.
inline void paint(std::vector<std::string>& rows, int row, int column, const std::string& text) {
    rows.at(static_cast<std::size_t>(row - 1)).replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

// Names the cases of a parameterised test after their name field.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

// Runs body and expects it to fail with code 5.
template <typename Body>
void expectIllegalCall(Body&& body) {
    try {
        body();
        ADD_FAILURE() << "no failure raised";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code(), FailureCode::IllegalFunctionCall);
    }
}

}  // namespace zr::test
