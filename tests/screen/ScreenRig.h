#pragma once
// A run on the test doubles, set up as the configuration screen finds it: the
// console prepared, the file name of drive B chosen, the
// default configuration loaded and RestartScreen in force. Screens are compared as
// 25 rows of text.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/TestRig.h"

namespace zr::test {

struct ScreenRig : TestRig {
    ScreenRig() {
        screen.prepare();
        run.state.configFileName = "B:ZR.CNF";
        run.state.record = defaultEntriesRecord();
        run.state.handler = FailureHandler::RestartScreen;
    }

    // Plays a key script (tests/doubles/KeyScript.h).
    ScreenRig& press(std::string_view script) {
        TestRig::press(script);
        return *this;
    }

    // The saved configuration file of drive B, if there is one.
    std::optional<std::string> savedFile() const { return drives.file('B', "ZR.CNF"); }
};

// The screen as the user sees it: 25 rows without their trailing blanks, and where
// the cursor stands.
struct Cursor {
    int row;
    int column;
    bool operator==(const Cursor&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Cursor& c) {
    return out << "row " << c.row << ", column " << c.column;
}

inline std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

inline Cursor cursorOf(const TestRig& rig) { return {rig.display.cursorRow(), rig.display.cursorColumn()}; }

// Compares all 25 rows (trailing blanks ignored) and the cursor.
inline void expectScreen(const TestRig& rig, const std::vector<std::string>& expected, Cursor cursor) {
    ASSERT_EQ(expected.size(), 25u) << "a golden screen has 25 rows";
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(trimmed(rig.row(r)), expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
    EXPECT_EQ(cursorOf(rig), cursor);
    EXPECT_TRUE(rig.display.cursorVisible());
}

// Columns first..last of row r (1-based, inclusive).
inline std::string columns(const TestRig& rig, int r, int first, int last) {
    return rig.row(r).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

}  // namespace zr::test
