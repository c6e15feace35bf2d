// The command line of a program as Windows programs split it, and the words of
// ZR_DOS_EMULATOR.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/CommandWords.h"

namespace zr {
namespace {

// Checks how arguments are joined into one Windows command line, how an emulator setting is split
// into words, and which quotes are proposed for such a setting. Each test walks its own table of
// cases and shares no state with the others. The expected strings are C++ literals, so a backslash
// in them stands doubled.
TEST(CommandLine, TheCommandLineAsWindowsProgramsSplitIt) {
    struct Case {
        std::vector<std::string> argv;
        std::string line;
    };
    const Case cases[] = {
        {{"DOSBox.exe", "-c", "exit"}, "DOSBox.exe -c exit"},
        {{"DOSBox.exe", "-c", "mount A \"C:\\My Data\" >NUL"}, "DOSBox.exe -c \"mount A \\\"C:\\My Data\\\" >NUL\""},
        {{"a", ""}, "a \"\""},
        {{"a", "x y\\"}, "a \"x y\\\\\""},
        {{"a", "C:\\dir\\"}, "a C:\\dir\\"},
        {{"a", "q\\\"t"}, "a \"q\\\\\\\"t\""},
    };
    for (const Case& c : cases) EXPECT_EQ(windowsCommandLine(c.argv), c.line);
}

TEST(CommandLine, TheWordsOfTheEmulatorSetting) {
    struct Case {
        std::string setting;
        std::vector<std::string> words;
    };
    // A full path with blanks stays one word without quotes, and a missing closing quote counts as
    // standing at the end.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"C:\\Program Files\\DOSBox\\DOSBox.exe", {"C:\\Program Files\\DOSBox\\DOSBox.exe"}},
        {"\"C:\\Program Files\\DOSBox\\DOSBox.exe\" -noconsole -conf my.conf",
         {"C:\\Program Files\\DOSBox\\DOSBox.exe", "-noconsole", "-conf", "my.conf"}},
        {"dosbox -noconsole", {"dosbox", "-noconsole"}},
        {"\"C:\\DOSBox\\DOSBox.exe", {"C:\\DOSBox\\DOSBox.exe"}},
    };
    for (const Case& c : cases) EXPECT_EQ(emulatorWords(c.setting), c.words) << c.setting;
}

TEST(CommandLine, TheQuotesSuggestedForAnEmulatorSettingThatNamedNoProgram) {
    struct Case {
        std::string setting;
        std::string quoted;
    };
    // An empty result means there is nothing to suggest, as for a lone .exe path or one already in
    // quotes. The ending is found in upper or lower case, and a blank at the end is dropped.
    const Case cases[] = {
        {"C:\\DOSBox\\DOSBox.exe -noconsole", "\"C:\\DOSBox\\DOSBox.exe\" -noconsole"},
        {"C:\\Program Files\\DOSBox\\dosbox.EXE -conf my.conf ", "\"C:\\Program Files\\DOSBox\\dosbox.EXE\" -conf my.conf"},
        {"C:\\Program Files\\DOSBox\\DOSBox", "\"C:\\Program Files\\DOSBox\\DOSBox\""},
        {"C:\\DOSBox\\DOSBox.exe", ""},
        {"\"C:\\Program Files\\DOSBox.exe\" -noconsole", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(quotedEmulatorSetting(c.setting), c.quoted) << c.setting;
}

}  // namespace
}  // namespace zr
