// The command that runs the DOS ZR.EXE in DOSBox for Windows, from plain facts
// about the machine: the folders mounted for the drive letters, the program's
// drive, long paths by their short names, a long list through a configuration
// file; the command line as Windows programs split it; ZR_DOS_EMULATOR's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/DosBoxCommand.h"

namespace zr {
namespace {

using Lines = std::vector<std::string>;

const std::string kDosBox = "C:\\Program Files (x86)\\DOSBox-0.74-3\\DOSBox.exe";

FolderFacts folder(const std::string& path, std::uint64_t index, const std::string& shortPath = "") {
    return {.present = true, .fullPath = path, .shortPath = shortPath, .identity = {7, index}};
}

DosBoxMachine machineIn(const std::string& current) {
    DosBoxMachine machine;
    machine.emulator = {kDosBox};
    machine.currentDirectory = folder(current, 1);
    machine.programName = "zr.exe";
    return machine;
}

std::string mount(char letter, const std::string& path) {
    return std::string("mount ") + letter + " \"" + path + "\" >NUL";
}

std::vector<std::string> withOptions(const Lines& lines) {
    std::vector<std::string> argv = {kDosBox};
    for (const std::string& line : lines) {
        argv.push_back("-c");
        argv.push_back(line);
    }
    return argv;
}

TEST(DosBoxCommandTest, WithoutSettingsAToDAreTheCurrentDirectoryAndAIsTheProgramsDrive) {
    const DosBoxCommand command = buildDosBoxCommand(machineIn("C:\\ZR"));
    const Lines lines = {"@echo off",           mount('A', "C:\\ZR"), mount('B', "C:\\ZR"), mount('C', "C:\\ZR"),
                         mount('D', "C:\\ZR"), "A:",                 "ZR.EXE",             "exit"};
    EXPECT_EQ(command.lines, lines);
    EXPECT_EQ(command.argv, withOptions(lines));
    EXPECT_EQ(command.defaultDrive, 'A');
    EXPECT_TRUE(command.problem.empty());
    EXPECT_TRUE(command.config.empty());
    EXPECT_FALSE(command.needsPrivateDirectory);
}

TEST(DosBoxCommandTest, SetDrivesMountTheirFoldersAndAMissingOneIsLeftOut) {
    DosBoxMachine machine = machineIn("C:\\ZR");
    machine.settings[0] = folder("A:\\", 2);
    machine.settings[1] = folder("D:\\Finance 85\\Data", 3);
    machine.settings[2] = FolderFacts{.present = false, .fullPath = "E:\\gone"};
    machine.settings[7] = folder("C:\\ZR", 1);  // H: the program's folder
    const DosBoxCommand command = buildDosBoxCommand(machine);
    const Lines lines = {"@echo off", mount('A', "A:\\."), mount('B', "D:\\Finance 85\\Data"), mount('D', "C:\\ZR"),
                         mount('H', "C:\\ZR"), "D:", "ZR.EXE", "exit"};
    EXPECT_EQ(command.lines, lines);
    EXPECT_EQ(command.defaultDrive, 'D');
}

TEST(DosBoxCommandTest, WhenNoLetterHoldsTheCurrentDirectoryTheFirstFreeOneFromCDoes) {
    DosBoxMachine machine = machineIn("C:\\ZR");
    for (int i = 0; i < 4; ++i) machine.settings[static_cast<std::size_t>(i)] = folder("C:\\D" + std::to_string(i), 10 + i);
    machine.settings[4] = folder("C:\\E", 20);
    DosBoxCommand command = buildDosBoxCommand(machine);
    EXPECT_EQ(command.defaultDrive, 'F');
    EXPECT_EQ(command.lines[6], mount('F', "C:\\ZR"));
    EXPECT_EQ(command.lines[7], "F:");

    for (int i = 4; i < kDosBoxDriveLetters; ++i)
        machine.settings[static_cast<std::size_t>(i)] = folder("C:\\X" + std::to_string(i), 100 + i);
    command = buildDosBoxCommand(machine);
    EXPECT_EQ(command.defaultDrive, 0);
    EXPECT_NE(command.problem.find("no drive letter is left"), std::string::npos) << command.problem;
}

TEST(DosBoxCommandTest, PercentSignsAreDoubledForTheBatchFile) {
    DosBoxMachine machine = machineIn("C:\\100%\\ZR");
    const DosBoxCommand command = buildDosBoxCommand(machine);
    EXPECT_EQ(command.lines[1], mount('A', "C:\\100%%\\ZR"));
}

TEST(DosBoxCommandTest, APathDosBoxCannotTakeGoesByItsShortName) {
    const std::string longPath = "C:\\" + std::string(240, 'l');
    const std::string wide = "C:\\Users\\J\xC3\xBCrgen\\ZR";  // beyond ASCII
    DosBoxMachine machine = machineIn("C:\\ZR");
    machine.settings[1] = folder(longPath, 2, "C:\\LLLLLL~1");
    machine.settings[2] = folder(wide, 3, "C:\\Users\\JRGEN~1\\ZR");
    DosBoxCommand command = buildDosBoxCommand(machine);
    EXPECT_EQ(command.lines[2], mount('B', "C:\\LLLLLL~1"));
    EXPECT_EQ(command.lines[3], mount('C', "C:\\Users\\JRGEN~1\\ZR"));

    machine.settings[1] = folder(longPath, 2);  // no short name
    command = buildDosBoxCommand(machine);
    EXPECT_NE(command.problem.find("too long a path"), std::string::npos) << command.problem;
}

TEST(DosBoxCommandTest, OverTheBudgetTheLongestPathsGiveWayToTheirShortNames) {
    DosBoxMachine machine = machineIn("C:\\ZR");
    for (int i = 0; i < 10; ++i)
        machine.settings[static_cast<std::size_t>(4 + i)] =
            folder("C:\\" + std::string(200 + static_cast<std::size_t>(i), 'p'), 50 + i, "C:\\P~" + std::to_string(i));
    const DosBoxCommand command = buildDosBoxCommand(machine);
    ASSERT_TRUE(command.problem.empty()) << command.problem;
    std::size_t bytes = 0;
    for (const std::string& line : command.lines) bytes += line.size() + 2;
    EXPECT_LE(bytes, kDosBoxStartupBudget);
    // The longest (index 9, letter N) is short, the shortest (index 0, letter E) still whole.
    EXPECT_EQ(command.lines[14], mount('N', "C:\\P~9"));
    EXPECT_EQ(command.lines[5], mount('E', "C:\\" + std::string(200, 'p')));
}

TEST(DosBoxCommandTest, MoreThanElevenLinesGoIntoAConfigurationFileInThePrivateFolder) {
    DosBoxMachine machine = machineIn("C:\\ZR");
    for (int i = 4; i < 8; ++i) machine.settings[static_cast<std::size_t>(i)] = folder("C:\\M" + std::to_string(i), 30 + i);
    DosBoxCommand command = buildDosBoxCommand(machine);
    EXPECT_TRUE(command.needsPrivateDirectory);

    machine.privateDirectory = "C:\\Temp\\zrconfig-dos-12-1";
    command = buildDosBoxCommand(machine);
    EXPECT_FALSE(command.needsPrivateDirectory);
    EXPECT_EQ(command.argv, (std::vector<std::string>{kDosBox, "-userconf", "-conf",
                                                      "C:\\Temp\\zrconfig-dos-12-1\\autoexec.conf"}));
    std::string config = "[autoexec]\r\n";
    for (const std::string& line : command.lines) config += line + "\r\n";
    EXPECT_EQ(command.config, config);
    EXPECT_EQ(command.lines.size(), 12u);

    machine.localConfig = true;
    command = buildDosBoxCommand(machine);
    EXPECT_EQ(command.argv[1], "-conf");
    EXPECT_EQ(command.argv[2], "dosbox.conf");
}

TEST(DosBoxCommandTest, TheUsersOwnStartupCommandsCountTowardsTheEleven) {
    DosBoxMachine machine = machineIn("C:\\ZR");
    machine.emulator = {kDosBox, "-c", "keyb gr", "-c", "echo hi", "-c", "rem", "-c", "rem"};
    machine.privateDirectory = "C:\\T";
    const DosBoxCommand command = buildDosBoxCommand(machine);
    ASSERT_EQ(command.lines.size(), 8u);
    EXPECT_FALSE(command.config.empty());
}

TEST(DosBoxCommandTest, TheCommandLineAsWindowsProgramsSplitIt) {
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

TEST(DosBoxCommandTest, TheWordsOfTheEmulatorSetting) {
    struct Case {
        std::string setting;
        std::vector<std::string> words;
    };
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

TEST(DosBoxCommandTest, DosBoxSettingsInTheEnvironmentAreLeftOut) {
    EXPECT_EQ(emulatorEnvironment({"PATH=C:\\Windows", "DOSBOX_SDL_FULLSCREEN=true", "dosbox_x=1", "DOSBOX=keep",
                                   "ZR_DRIVE_B=B:\\"}),
              (std::vector<std::string>{"PATH=C:\\Windows", "DOSBOX=keep", "ZR_DRIVE_B=B:\\"}));
}

}  // namespace
}  // namespace zr
