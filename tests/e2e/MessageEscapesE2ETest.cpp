// No message on standard error hands a control byte to the terminal, whatever its
// source: command-line arguments, the environment, the terminal type, the current
// directory. ESC, BEL, line ends, C1 controls and bytes that are no UTF-8 show as
// \xHH, and each message stays one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/CommandRun.h"
#include "tests/e2e/ConfigRun.h"
#include "tests/e2e/PtyProgram.h"

namespace zr::e2e {
namespace {

// The first byte that is no printable ASCII character and no line end, or npos.
// (The texts of these tests hold no other character, so nothing else may show.)
std::size_t rawByteIn(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '\n' && (byte < 0x20 || byte >= 0x7F)) return i;
    }
    return std::string::npos;
}

struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    int status;
    std::string line;  // one of the lines on standard error, as shown
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

const std::string kNowhere = "/nonexistent/zr-\x1b]2;X\x07\xc2\x85\xff\nnext";

const std::vector<CommandCase> kCommandCases = {
    {"DriveOperandSetsNoTitle", {"--print", "\x1b]2;X\x07"}, {}, 64,
     "zrconfig: \\x1B]2;X\\x07: not a drive letter (A to D)"},
    {"UnknownOption", {"--\x1b[31mred\x9b"}, {}, 64, "zrconfig: --\\x1B[31mred\\x9B: unknown option"},
    {"OperandWithALineEnd", {"--print", "B", "x\nzrconfig: saved\xc2\x9b"}, {}, 64,
     "zrconfig: 'x\\x0Azrconfig: saved\\xC2\\x9B': not a setting name (the names are print-init, print-tof, "
     "print-compressed, print-normal, color1, color2, color-on, brand-pc)"},
    {"SettingName", {"--set", "B", "co\x1blor\x07=1"}, {{"ZR_DRIVE_B", "/nonexistent"}}, 65,
     "zrconfig: co\\x1Blor\\x07: not a setting name (the names are print-init, print-tof, print-compressed, "
     "print-normal, color1, color2, color-on, brand-pc, printer)"},
    {"SettingValue", {"--set", "B", "color1=\xc2\x9b\xfe"}, {{"ZR_DRIVE_B", "/nonexistent"}}, 65,
     "zrconfig: color1=\\xC2\\x9B\\xFE: a colour is one digit from 0 to 7"},
    {"CodeToken", {"--set", "B", "print-init=ESC \x1b]2;X\x07"}, {{"ZR_DRIVE_B", "/nonexistent"}}, 65,
     "zrconfig: 'print-init=ESC \\x1B]2;X\\x07': \\x1B]2;X\\x07 is not a code: write a number 0 to 255 (27, &H1B, "
     "0x1B), a control name (ESC, FF) or ^ and a character (^[), one character other than a digit (@), or characters "
     "in quotes (\"&k2S\")"},
    {"DriveDirectoryFromTheEnvironment", {"--print", "B"}, {{"ZR_DRIVE_B", kNowhere}}, 66,
     "zrconfig: cannot read B:ZR.CNF in /nonexistent/zr-\\x1B]2;X\\x07\\xC2\\x85\\xFF\\x0Anext: error 71 (Disk not "
     "Ready): no directory /nonexistent; printing the defaults"},
    {"DriveDirectoryOfASave", {"--set", "B", "color1=3"}, {{"ZR_DRIVE_B", kNowhere}}, 74,
     "zrconfig: B:ZR.CNF in /nonexistent/zr-\\x1B]2;X\\x07\\xC2\\x85\\xFF\\x0Anext was not saved: error 71 (Disk not "
     "Ready): no directory /nonexistent"},
};

class CommandMessages : public ::testing::TestWithParam<CommandCase> {
protected:
    void SetUp() override { ASSERT_NE(std::getenv("ZRCONFIG_BINARY"), nullptr) << "ZRCONFIG_BINARY is not set"; }
};

TEST_P(CommandMessages, ShowNoRawControlByte) {
    const CommandCase& c = GetParam();
    std::map<std::string, std::string> environment = c.environment;
    environment["LC_ALL"] = "C.UTF-8";
    const Ran ran = runZrconfig({.arguments = c.arguments, .environment = environment});
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(rawByteIn(ran.err), std::string::npos) << ran.err;
    const std::vector<std::string> lines = linesOf(ran.err);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(Sources, CommandMessages, ::testing::ValuesIn(kCommandCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class ScreenRunMessages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(TmuxSession::binary().empty()) << "ZRCONFIG_BINARY is not set";
        std::string pattern = (fs::temp_directory_path() / "zr-messages-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    PtyProgram::Options options(const fs::path& directory, const std::string& term) const {
        PtyProgram::Options o;
        o.binary = TmuxSession::binary();
        o.directory = directory;
        o.term = term;
        return o;
    }
    fs::path dir_;
};

TEST_F(ScreenRunMessages, ATerminalTypeSetsNoTitle) {
    PtyProgram program(options(dir_, "\x1b]2;X\x07\x9b"));
    ASSERT_TRUE(program.start());
    const auto ending = program.waitForEnd();
    ASSERT_TRUE(ending.has_value()) << program.output();
    EXPECT_TRUE(ending->exited && ending->status == 1) << ending->status;
    const std::string& out = program.output();
    EXPECT_NE(out.find("'\\x1B]2;X\\x07\\x9B'"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
}

// The last line names the current directory, where no ZR.EXE was found.
TEST_F(ScreenRunMessages, TheCurrentDirectoryInTheLastLine) {
    const fs::path here = dir_ / "zr-\x1b]2;X\x07-\xc2\x9b-\xff";
    fs::create_directories(here);
    PtyProgram program(options(here, "xterm-256color"));
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(kDrivePrompt)) << program.output();
    ASSERT_TRUE(program.waitUntilReading());
    program.type("b");
    ASSERT_TRUE(program.waitForOutput("PRINTER CONTROL CODES")) << program.output();
    ASSERT_TRUE(program.waitUntilReading());
    program.type("\x1b");
    const auto ending = program.waitForEnd();
    ASSERT_TRUE(ending.has_value()) << program.output();
    EXPECT_TRUE(ending->exited && ending->status == 2) << ending->status;
    const std::string& out = program.output();
    const std::size_t line = out.rfind("zrconfig: ");
    ASSERT_NE(line, std::string::npos) << out;
    const std::string last = out.substr(line);
    EXPECT_EQ(last, "zrconfig: left without saving; no ZR.EXE in " + dir_.string() +
                        "/zr-\\x1B]2;X\\x07-\\xC2\\x9B-\\xFF, nothing started (the normal end without the "
                        "finance package's ZR.EXE)\r\n");
}

}  // namespace
}  // namespace zr::e2e
