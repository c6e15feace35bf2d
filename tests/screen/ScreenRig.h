#pragma once
// A run on the test doubles, set up as the configuration screen finds it: the
// console prepared, the answer texts and the file name of drive B chosen, the
// default configuration loaded and RestartScreen in force. Key scripts are written
// in a readable notation, screens compared as 25 rows of text.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/doubles/TestRig.h"

namespace zr::test {

inline ConfigRecord defaultRecord() {
    ConfigRecord record;
    record.entries = {"", "\x0c", "", "", " 7", " 0", "N", "Y"};
    return record;
}

struct ScreenRig : TestRig {
    ScreenRig() {
        screen.prepare();
        run.state.configFileName = "B:ZR.CNF";
        run.state.record = defaultRecord();
        run.state.handler = FailureHandler::RestartScreen;
    }

    // Plays a key script: characters are typed as they stand; in brackets:
    // [Enter], [Esc], [BS] (Backspace), [Back] (Ctrl+Left arrow), [Left], [Right],
    // [Up], [Down], [Home], [F1]..[F10], [Hold] (the keys after it are pressed once
    // the program waits, not typed ahead) and [#n] (the ordinary key with code n).
    ScreenRig& press(std::string_view script);

    // The saved configuration file of drive B, if there is one.
    std::optional<std::string> savedFile() const { return drives.file('B', "ZR.CNF"); }
};

inline ScreenRig& ScreenRig::press(std::string_view script) {
    struct Named {
        std::string_view name;
        std::uint8_t code;
        std::uint8_t scan;
    };
    static constexpr Named kNamed[] = {
        {"Enter", 13, 28}, {"Esc", 27, 1},   {"BS", 8, 14},   {"Back", 0, 115}, {"Left", 0, 75},
        {"Right", 0, 77},  {"Up", 0, 72},    {"Down", 0, 80}, {"Home", 0, 71},  {"F1", 0, 59},
        {"F2", 0, 60},     {"F3", 0, 61},    {"F4", 0, 62},   {"F5", 0, 63},    {"F6", 0, 64},
        {"F7", 0, 65},     {"F8", 0, 66},    {"F9", 0, 67},   {"F10", 0, 68},
    };
    while (!script.empty()) {
        if (script.front() != '[') {
            keys.key(static_cast<std::uint8_t>(script.front()));
            script.remove_prefix(1);
            continue;
        }
        const std::size_t close = script.find(']');
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed [ in key script");
        const std::string_view name = script.substr(1, close - 1);
        script.remove_prefix(close + 1);
        if (name == "Hold") {
            keys.hold();
        } else if (name.front() == '#') {
            keys.key(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(1)))));
        } else {
            bool found = false;
            for (const Named& named : kNamed)
                if (named.name == name) {
                    keys.key(named.code, named.scan);
                    found = true;
                }
            if (!found) throw std::invalid_argument("unknown key [" + std::string(name) + "]");
        }
    }
    return *this;
}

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
