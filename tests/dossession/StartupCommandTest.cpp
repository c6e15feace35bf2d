// The command that starts a DOS program through the emulator, built from the drive
// settings and what the host says of each directory: the start-up lines (mounts,
// the spool's letter, the resident printer program, the screen kept clean) in the
// [autoexec] section of the run's configuration file.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dossession/StartupCommand.h"
#include "text/Words.h"

namespace zr {

void PrintTo(const DosLink& link, std::ostream* out) { *out << link.name << " -> " << ::testing::PrintToString(link.target); }

namespace {

const std::string kHere = "/home/u/dos";  // the current directory, where ZR.EXE is
const FileIdentity kHereId{1, 100};
const std::string kPrivate = "/tmp/zrconfig-dos-Ab12Cd";
const std::string kSpool = kPrivate + "/spool";
const std::string kConfigFile = kPrivate + "/autoexec.conf";
const std::string kLong238 = "/data/" + std::string(232, 'x');  // 238 bytes
const std::string kLong239 = kLong238 + "y";

// A directory that is there, at its absolute path.
DriveDirectory directory(const std::string& path, std::uint64_t inode) {
    return {.present = true, .path = path, .identity = {1, inode}};
}
DriveDirectory missing(const std::string& path) { return {.path = path}; }

std::string mount(char letter, const std::string& path) {
    return std::string("mount ") + letter + " \"" + path + "\" >NUL";
}

std::string linked(char letter) { return mount(letter, kPrivate + "/" + letter); }

// The start-up lines around the mounts: echo off before anything, the user's own
// lines, the mounts in letter order with the spool's at its letter, the screen
// cleared, the program's drive, the resident printer program from the spool right
// before the program, and exit.
std::vector<std::string> commands(const std::vector<std::string>& mounts, char drive, char spool,
                                  const std::vector<std::string>& own = {}) {
    std::vector<std::string> lines = {"@echo off"};
    lines.insert(lines.end(), own.begin(), own.end());
    std::vector<std::string> all = mounts;
    all.push_back(mount(spool, kSpool));
    std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) { return a[6] < b[6]; });
    lines.insert(lines.end(), all.begin(), all.end());
    lines.push_back("cls");
    lines.push_back(std::string(1, drive) + ":");
    lines.push_back(std::string(1, spool) + ":\\ZRPRINT.COM " + spool + ":");
    lines.push_back("ZR.EXE");
    lines.push_back("exit");
    return lines;
}

std::string configOf(const std::vector<std::string>& lines) {
    std::string config = "[autoexec]\n";
    for (const std::string& line : lines) config += line + "\n";
    return config;
}

struct Setting {
    char letter;
    DriveDirectory facts;
};

struct BuilderCase {
    const char* name;
    std::vector<Setting> settings;
    std::vector<std::string> mounts;  // the mount commands expected, in order
    char defaultDrive;
    std::vector<DosLink> links = {};
    char spool = 'Y';
};

DosMachine machineOf(const std::vector<Setting>& settings) {
    DosMachine machine{.emulator = {"dosbox"}, .current = directory(kHere, 100),
                       .programName = "zr.exe", .privateDirectory = kPrivate};
    for (const Setting& s : settings) machine.settings[static_cast<std::size_t>(s.letter - 'A')] = s.facts;
    return machine;
}

const std::vector<BuilderCase> kBuilderCases = {
    {"NoneSet", {}, {mount('A', kHere), mount('B', kHere), mount('C', kHere), mount('D', kHere)}, 'A'},
    {"BSet",
     {{'B', directory("/home/u/finance", 200)}},
     {mount('A', kHere), mount('B', "/home/u/finance"), mount('C', kHere), mount('D', kHere)},
     'A'},
    {"AAndBSet",
     {{'A', directory("/mnt/a", 300)}, {'B', directory("/home/u/finance", 200)}},
     {mount('A', "/mnt/a"), mount('B', "/home/u/finance"), mount('C', kHere), mount('D', kHere)},
     'C'},
    {"AMissingDirectoryStaysUnmounted",
     {{'B', missing("/home/u/gone")}},
     {mount('A', kHere), mount('C', kHere), mount('D', kHere)},
     'A'},
    {"BlanksInAPath",
     {{'B', directory("/home/u/my finance ", 200)}},
     {mount('A', kHere), mount('B', "/home/u/my finance "), mount('C', kHere), mount('D', kHere)},
     'A'},
    {"CurrentDirectoryNotAmongAToD",
     {{'A', directory("/mnt/a", 300)},
      {'B', directory("/mnt/b", 301)},
      {'C', directory("/mnt/c", 302)},
      {'D', missing("/mnt/d")},
      {'E', directory("/mnt/e", 304)}},
     {mount('A', "/mnt/a"), mount('B', "/mnt/b"), mount('C', "/mnt/c"), mount('E', "/mnt/e"), mount('F', kHere)},
     'F'},
    {"CurrentDirectoryFoundByIdentity",
     {{'A', directory("/mnt/a", 300)}, {'B', directory("/mnt/b", 301)}, {'C', directory("/home/u/link-to-dos", 100)}},
     {mount('A', "/mnt/a"), mount('B', "/mnt/b"), mount('C', "/home/u/link-to-dos"), mount('D', kHere)},
     'C'},
    {"EAndYSet",
     {{'E', directory("/mnt/e", 304)}, {'Y', directory("/mnt/y", 324)}},
     {mount('A', kHere), mount('B', kHere), mount('C', kHere), mount('D', kHere), mount('E', "/mnt/e"),
      mount('Y', "/mnt/y")},
     'A',
     {},
     'X'},
    {"AMissingDirectorysLetterIsNoFreeLetter",
     {{'Y', missing("/mnt/gone")}, {'X', directory("/mnt/x", 323)}},
     {mount('A', kHere), mount('B', kHere), mount('C', kHere), mount('D', kHere), mount('X', "/mnt/x")},
     'A',
     {},
     'W'},
    {"PercentDoubled",
     {{'B', directory("/home/u/100%x%PATH%", 200)}},
     {mount('A', kHere), mount('B', "/home/u/100%%x%%PATH%%"), mount('C', kHere), mount('D', kHere)},
     'A'},
    {"QuoteInAPathGoesThroughALink",
     {{'B', directory("/home/u/x\" > L:\\INJECT.TXT & rem \"", 200)}},
     {mount('A', kHere), linked('B'), mount('C', kHere), mount('D', kHere)},
     'A',
     {{"B", "/home/u/x\" > L:\\INJECT.TXT & rem \""}}},
    {"LineFeedInAPathGoesThroughALink",
     {{'B', directory("/home/u/a\nmount Q ", 200)}},
     {mount('A', kHere), linked('B'), mount('C', kHere), mount('D', kHere)},
     'A',
     {{"B", "/home/u/a\nmount Q "}}},
    {"ControlByteInAPathGoesThroughALink",
     {{'D', directory("/home/u/ctl\x01x", 200)}},
     {mount('A', kHere), mount('B', kHere), mount('C', kHere), linked('D')},
     'A',
     {{"D", "/home/u/ctl\x01x"}}},
    {"Path238BytesLongIsWrittenOut",
     {{'B', directory(kLong238, 200)}},
     {mount('A', kHere), mount('B', kLong238), mount('C', kHere), mount('D', kHere)},
     'A'},
    {"Path239BytesLongGoesThroughALink",
     {{'B', directory(kLong239, 200)}},
     {mount('A', kHere), linked('B'), mount('C', kHere), mount('D', kHere)},
     'A',
     {{"B", kLong239}}},
    {"ProgramDirectoryThroughALink",
     {{'A', directory("/mnt/a", 300)}, {'B', directory("/home/u/dos\"x", 100)}},
     {mount('A', "/mnt/a"), linked('B'), mount('C', kHere), mount('D', kHere)},
     'B',
     {{"B", "/home/u/dos\"x"}}},
};

void PrintTo(const BuilderCase& c, std::ostream* out) { *out << c.name; }

class Builder : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(Builder, MountsEachLetterAndRunsTheProgramFromItsDrive) {
    const BuilderCase& c = GetParam();
    const DosCommand command = buildDosCommand(machineOf(c.settings));
    const std::vector<std::string> lines = commands(c.mounts, c.defaultDrive, c.spool);
    EXPECT_EQ(command.defaultDrive, c.defaultDrive);
    EXPECT_EQ(command.spoolDrive, c.spool);
    EXPECT_EQ(command.lines, lines);
    EXPECT_EQ(command.argv, (std::vector<std::string>{"dosbox", "-userconf", "-conf", kConfigFile}));
    EXPECT_EQ(command.links, c.links);
    EXPECT_EQ(command.config, configOf(lines));
}

INSTANTIATE_TEST_SUITE_P(DriveMaps, Builder, ::testing::ValuesIn(kBuilderCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The emulator runs its [autoexec] lines before any -c option, and puts a first
// "@echo off" of that section before its own lines: the section begins with it,
// nothing the emulator runs is shown, and the screen is cleared of its banner
// before the resident program and the main program run.
TEST(StartUp, EchoOffFirstThenTheScreenClearedBeforeAnyProgramRuns) {
    const DosCommand command = buildDosCommand(machineOf({{'B', directory("/home/u/finance", 200)}}));
    ASSERT_EQ(command.config.rfind("[autoexec]\n@echo off\n", 0), 0u) << command.config;
    const auto cls = std::find(command.lines.begin(), command.lines.end(), "cls");
    ASSERT_NE(cls, command.lines.end());
    for (auto line = command.lines.begin(); line != cls; ++line)
        EXPECT_TRUE(*line == "@echo off" || (line->rfind("mount ", 0) == 0 && line->ends_with(" >NUL"))) << *line;
    EXPECT_EQ(std::vector<std::string>(cls + 1, command.lines.end()),
              (std::vector<std::string>{"A:", "Y:\\ZRPRINT.COM Y:", "ZR.EXE", "exit"}));
}

// With the screen in the terminal: the channel's [serial] line before the
// [autoexec] section, the screen mirror before the printer program, and after the
// program the wait for its last screen to be sent.
TEST(StartUp, TheScreenMirrorAroundTheProgramWhenTheScreenGoesToTheTerminal) {
    DosMachine machine = machineOf({{'B', directory("/home/u/finance", 200)}});
    machine.screenChannel = "serial4=directserial realport:pts/7 irq:11";
    const DosCommand command = buildDosCommand(machine);
    ASSERT_EQ(command.config.rfind("[serial]\nserial4=directserial realport:pts/7 irq:11\n[autoexec]\n@echo off\n", 0),
              0u)
        << command.config;
    const auto cls = std::find(command.lines.begin(), command.lines.end(), "cls");
    ASSERT_NE(cls, command.lines.end());
    EXPECT_EQ(std::vector<std::string>(cls + 1, command.lines.end()),
              (std::vector<std::string>{"A:", "Y:\\ZRSCREEN.COM", "Y:\\ZRPRINT.COM Y:", "ZR.EXE", "Y:\\ZRSCREEN.COM /W",
                                        "exit"}));
}

// The spool's letter: the last letter from E that stands for no directory; never
// A to D, never one the user mapped (even to a missing directory), never Z, never
// the program's own.
TEST(StartUp, TheSpoolTakesTheLastFreeLetter) {
    struct Case {
        const char* name;
        std::vector<char> mapped;  // letters set to a directory of their own
        std::vector<char> missing; // letters set to a directory that is not there
        char program;
        char spool;
    };
    const std::vector<Case> cases = {
        {"NothingMapped", {}, {}, 'A', 'Y'},
        {"YMapped", {'Y'}, {}, 'A', 'X'},
        {"YMappedToAMissingDirectory", {}, {'Y'}, 'A', 'X'},
        {"EveryLetterButE", {'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',
                             'X', 'Y'}, {}, 'A', 'E'},
        {"EveryLetter", {'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V',
                         'W', 'X', 'Y'}, {}, 'A', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Setting> settings;
        for (char letter : c.mapped)
            settings.push_back({letter, directory(std::string("/mnt/") + letter, static_cast<std::uint64_t>(300 + letter))});
        for (char letter : c.missing) settings.push_back({letter, missing(std::string("/gone/") + letter)});
        const DosCommand command = buildDosCommand(machineOf(settings));
        EXPECT_EQ(command.defaultDrive, c.program);
        EXPECT_EQ(command.spoolDrive, c.spool);
        if (c.spool == 0) {
            EXPECT_TRUE(command.lines.empty());
            continue;
        }
        EXPECT_NE(std::find(command.lines.begin(), command.lines.end(), mount(c.spool, kSpool)), command.lines.end());
    }
}

TEST(StartUp, NoLetterLeftForTheProgramDirectory) {
    std::vector<Setting> settings;
    for (char letter = 'A'; letter <= 'Y'; ++letter)
        settings.push_back({letter, directory(std::string("/mnt/") + letter, static_cast<std::uint64_t>(300 + letter))});
    const DosCommand command = buildDosCommand(machineOf(settings));
    EXPECT_EQ(command.defaultDrive, 0);
    EXPECT_EQ(command.failure, "no drive letter is left for its directory: leave one of ZR_DRIVE_E .. ZR_DRIVE_Y unset");
}

// The configuration the emulator would have read on its own is named before the
// run's; the user's own -c options become lines of the section, after "@echo off"
// (as options they would run after its "exit").
struct ConfigurationCase {
    const char* name;
    std::vector<std::string> emulator;
    bool localConfig;
    std::vector<std::string> argv;
    std::vector<std::string> own;  // the user's lines, in order
};

const std::vector<ConfigurationCase> kConfigurationCases = {
    {"TheUsersConfiguration", {"dosbox"}, false, {"dosbox", "-userconf", "-conf", kConfigFile}, {}},
    {"TheCurrentDirectorysConfiguration",
     {"dosbox"},
     true,
     {"dosbox", "-conf", "dosbox.conf", "-conf", kConfigFile},
     {}},
    {"AConfigurationNamedByTheUser",
     {"/opt/dosbox", "-conf", "/etc/my.conf"},
     true,
     {"/opt/dosbox", "-conf", "/etc/my.conf", "-conf", kConfigFile},
     {}},
    {"TheUsersOwnLinesGoIntoTheSection",
     {"dosbox", "-c", "keyb", "-fullscreen", "-c", "ver", "-userconf"},
     false,
     {"dosbox", "-fullscreen", "-userconf", "-conf", kConfigFile},
     {"keyb", "ver"}},
    {"ALastDashCWithoutALineStays", {"dosbox", "-c"}, false, {"dosbox", "-c", "-userconf", "-conf", kConfigFile}, {}},
};

void PrintTo(const ConfigurationCase& c, std::ostream* out) { *out << c.name; }

class Configuration : public ::testing::TestWithParam<ConfigurationCase> {};

TEST_P(Configuration, NamesTheEmulatorsOwnFirstAndCarriesEveryLine) {
    const ConfigurationCase& c = GetParam();
    DosMachine machine = machineOf({});
    machine.emulator = c.emulator;
    machine.localConfig = c.localConfig;
    const DosCommand command = buildDosCommand(machine);
    const std::vector<std::string> lines =
        commands({mount('A', kHere), mount('B', kHere), mount('C', kHere), mount('D', kHere)}, 'A', 'Y', c.own);
    EXPECT_EQ(command.argv, c.argv);
    EXPECT_EQ(command.lines, lines);
    EXPECT_EQ(command.config, configOf(lines));
}

INSTANTIATE_TEST_SUITE_P(Commands, Configuration, ::testing::ValuesIn(kConfigurationCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// All start-up lines share one buffer of the emulator: with every letter on a long
// path, the longest paths go through links, and only as many as the commands need
// to fit their share.
std::size_t bytesOf(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 2;  // with CR LF
    return bytes;
}

TEST(BuilderBudget, TheLongestPathsGoThroughLinksUntilTheCommandsFit) {
    std::vector<Setting> settings;
    for (char letter = 'B'; letter <= 'X'; ++letter) {
        const std::size_t length = 150 + static_cast<std::size_t>(letter - 'A');
        settings.push_back({letter, directory("/" + std::string(length - 1, letter), static_cast<std::uint64_t>(500 + letter))});
    }
    const DosCommand command = buildDosCommand(machineOf(settings));
    ASSERT_EQ(command.defaultDrive, 'A');
    ASSERT_EQ(command.spoolDrive, 'Y');
    EXPECT_EQ(command.lines.size(), 1u + 25u + 5u);
    EXPECT_LE(bytesOf(command.lines), kStartupBudget);
    ASSERT_FALSE(command.links.empty());
    std::size_t shortestLinked = 1000;
    for (const DosLink& link : command.links) shortestLinked = std::min(shortestLinked, link.target.size());
    std::size_t longestWritten = 0;
    for (const Setting& s : settings) {
        const bool isLinked = std::find(command.links.begin(), command.links.end(),
                                        DosLink{std::string(1, s.letter), s.facts.path}) != command.links.end();
        if (!isLinked) longestWritten = std::max(longestWritten, s.facts.path.size());
    }
    EXPECT_GT(shortestLinked, longestWritten);
    // One link fewer (the shortest path written out again) would not fit.
    const std::size_t linkLine = linked('B').size();
    EXPECT_GT(bytesOf(command.lines) - linkLine + mount('B', std::string(shortestLinked, 'x')).size(), kStartupBudget);
}

TEST(Words, TheEmulatorCommandIsSplitOnBlanksWithoutAShell) {
    EXPECT_EQ(splitWords("dosbox"), (std::vector<std::string>{"dosbox"}));
    EXPECT_EQ(splitWords("  dosbox\t-conf  /x/my.conf "), (std::vector<std::string>{"dosbox", "-conf", "/x/my.conf"}));
    EXPECT_EQ(splitWords("dosbox -c 'a b' $HOME;rm"), (std::vector<std::string>{"dosbox", "-c", "'a", "b'", "$HOME;rm"}));
    EXPECT_TRUE(splitWords(" \t ").empty());
}

// Which paths a mount line may carry as they are, on each host.
struct PathCase {
    const char* name;
    std::string path;
    bool onPosix;
    bool onWindows;
};

const std::vector<PathCase> kPathCases = {
    {"Plain", "/home/u/finance", true, true},
    {"Root", "/", true, true},
    {"ShellSignsPass", "/a b/<>|&;=,'$^!*?[]()+:#@~%", true, true},
    {"EightBitBytesPassOnlyOnPosix", "/home/\xc3\xbcml", true, false},
    {"Quote", "/q\"uote", false, false},
    {"Tab", "/t\tab", false, false},
    {"Delete", "/d\x7f", false, false},
    {"Empty", "", false, false},
    {"Longest", kLong238, true, true},
    {"TooLong", kLong239, false, false},
    // A backslash before the closing quote would read as a quote; a Windows root
    // is written "C:\." and passes.
    {"TrailingBackslash", "/home/u/x\\", false, true},
    {"WindowsRoot", "C:\\", false, true},
    {"WindowsRootTooLongWithItsDot", "C:\\" + std::string(234, 'w') + "\\", false, false},
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class Paths : public ::testing::TestWithParam<PathCase> {};

TEST_P(Paths, PassOnAMountLineAsTheyAre) {
    const PathCase& c = GetParam();
    EXPECT_EQ(passesSafely(c.path, kPosixPaths), c.onPosix);
    EXPECT_EQ(passesSafely(c.path, kWindowsPaths), c.onWindows);
}

INSTANTIATE_TEST_SUITE_P(Directories, Paths, ::testing::ValuesIn(kPathCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// DOSBox for Windows: the same lines with the folders as Windows names them, a
// path DOSBox cannot take by its short name, no print capture, and the
// configuration file with CR LF.
DriveDirectory folder(const std::string& path, std::uint64_t index, const std::string& shortPath = "") {
    return {.present = true, .path = path, .shortPath = shortPath, .identity = {7, index}};
}

DosMachine windowsMachine() {
    return {.host = kWindowsPaths, .emulator = {"C:\\DOSBox\\DOSBox.exe"}, .current = folder("C:\\ZR", 1),
            .programName = "zr.exe", .privateDirectory = "C:\\Temp\\zrconfig-dos-1", .printCapture = false};
}

TEST(OnWindows, TheSameLinesWithFoldersByTheirShortNamesWhereTheyMustBe) {
    DosMachine machine = windowsMachine();
    machine.settings[0] = folder("A:\\", 2);
    machine.settings[1] = folder("C:\\" + std::string(240, 'l'), 3, "C:\\LLLLLL~1");
    machine.settings[2] = folder("C:\\Users\\J\xC3\xBCrgen\\ZR", 4, "C:\\Users\\JRGEN~1\\ZR");
    machine.settings[4] = DriveDirectory{.path = "E:\\gone"};
    machine.settings[7] = folder("C:\\100%\\ZR", 1);  // H: the program's folder, once more
    const DosCommand command = buildDosCommand(machine);
    ASSERT_TRUE(command.failure.empty()) << command.failure;
    const std::vector<std::string> lines = {"@echo off",
                                            mount('A', "A:\\."),
                                            mount('B', "C:\\LLLLLL~1"),
                                            mount('C', "C:\\Users\\JRGEN~1\\ZR"),
                                            mount('D', "C:\\ZR"),
                                            mount('H', "C:\\100%%\\ZR"),
                                            "cls",
                                            "D:",
                                            "ZR.EXE",
                                            "exit"};
    EXPECT_EQ(command.lines, lines);
    EXPECT_EQ(command.defaultDrive, 'D');
    EXPECT_EQ(command.spoolDrive, 0);
    EXPECT_TRUE(command.links.empty());
    EXPECT_EQ(command.argv, (std::vector<std::string>{"C:\\DOSBox\\DOSBox.exe", "-userconf", "-conf",
                                                      "C:\\Temp\\zrconfig-dos-1\\autoexec.conf"}));
    std::string config = "[autoexec]\r\n";
    for (const std::string& line : lines) config += line + "\r\n";
    EXPECT_EQ(command.config, config);
}

TEST(OnWindows, AFolderDosBoxCannotTakeAndThatHasNoShortNameIsRefused) {
    DosMachine machine = windowsMachine();
    const std::string longPath = "C:\\" + std::string(240, 'l');
    machine.settings[1] = folder(longPath, 2);
    const DosCommand command = buildDosCommand(machine);
    EXPECT_EQ(command.failure, "the folder " + longPath +
                                   " is too long a path for DOSBox (at most 238 characters) and has no short name");
    EXPECT_TRUE(command.lines.empty());

    for (int i = 0; i < kDosDriveLetters; ++i)
        machine.settings[static_cast<std::size_t>(i)] = folder("C:\\X" + std::to_string(i), 100 + static_cast<std::uint64_t>(i));
    EXPECT_EQ(buildDosCommand(machine).failure,
              "no drive letter is left for its folder: leave one of ZR_DRIVE_E .. ZR_DRIVE_Y unset");
}

TEST(OnWindows, OverTheBudgetTheLongestPathsGiveWayToTheirShortNames) {
    DosMachine machine = windowsMachine();
    for (int i = 0; i < 10; ++i)
        machine.settings[static_cast<std::size_t>(4 + i)] =
            folder("C:\\" + std::string(200 + static_cast<std::size_t>(i), 'p'), 50 + static_cast<std::uint64_t>(i),
                   "C:\\P~" + std::to_string(i));
    const DosCommand command = buildDosCommand(machine);
    ASSERT_TRUE(command.failure.empty()) << command.failure;
    EXPECT_LE(bytesOf(command.lines), kStartupBudget);
    // The longest (letter N) goes by its short name, the shortest (letter E) is still whole.
    EXPECT_NE(std::find(command.lines.begin(), command.lines.end(), mount('N', "C:\\P~9")), command.lines.end());
    EXPECT_NE(std::find(command.lines.begin(), command.lines.end(), mount('E', "C:\\" + std::string(200, 'p'))),
              command.lines.end());
}

TEST(Environment, EveryEmulatorSettingIsLeftOutWhateverItsCase) {
    const std::vector<std::string> environment = {"HOME=/home/u",
                                                  "DOSBOX_AUTOEXEC_mount q /=x",
                                                  "dosbox_sdl_fullscreen=true",
                                                  "DosBox_CPU_CYCLES=1",
                                                  "DOSBOX=/usr/bin/dosbox",
                                                  "MY_DOSBOX_X=1",
                                                  "SDL_VIDEODRIVER=dummy"};
    EXPECT_EQ(emulatorEnvironment(environment),
              (std::vector<std::string>{"HOME=/home/u", "DOSBOX=/usr/bin/dosbox", "MY_DOSBOX_X=1", "SDL_VIDEODRIVER=dummy"}));
}

}  // namespace
}  // namespace zr
