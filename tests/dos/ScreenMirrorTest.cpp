// The resident screen mirror ZRSCREEN.COM in the real DOSBox, run headless, its
// channel on a pseudo-terminal the test holds as the utility would: the DOS test
// programs write the screen every way, switch modes, meddle with the channel's
// port and use COM1; the frames must give their screens cell for cell, and the
// keys sent must reach them exactly.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "dossession/FrameEncoder.h"
#include "dossession/SpoolContract.h"
#include "tests/dos/DosBoxRun.h"
#include "tests/dos/PrintScript.h"
#include "tests/dos/ScreenChannel.h"

namespace zr::dos {
namespace {

using namespace std::chrono_literals;

// The longest any awaited screen may take, DOSBox's start included; a test waits
// for what it expects and fails only past this.
constexpr auto kLimit = 30s;

// DOSBox with the mirror on the channel, and the DOS programs of the tests on C:.
class Mirrored {
public:
    Mirrored() {
        fs::copy_file(ZR_TEST_RESIDENT_SCREEN, run.driveC() / "ZRSCREEN.COM");
        for (const char* program : {"SCRTEST.EXE", "MODETEST.COM", "PORTTEST.COM", "COM1TEST.COM"})
            fs::copy_file(fs::path(ZR_TEST_DOS_DIRECTORY) / program, run.driveC() / program);
    }
    void start(const std::vector<std::string>& lines, std::vector<std::string> serial = {}) {
        serial.push_back(channel.serialSetting());
        run.setSerial(serial);
        // Last, as the utility's start-up lines have it: the last screen is sent
        // before DOSBox closes.
        std::vector<std::string> all = {"ZRSCREEN"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("ZRSCREEN /W");
        run.start(all);
    }
    // The screen's rows, for failure messages.
    std::string dump() const {
        std::string rows;
        for (int row = 0; row < channel.screen().rows(); ++row) rows += channel.row(row) + "\n";
        return rows;
    }
    ::testing::AssertionResult waitFor(const std::string& text) {
        if (channel.readUntil([&](const ScreenChannel& c) { return c.shows(text); }, kLimit))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no \"" << text << "\" on the screen:\n" << dump();
    }
    void key(std::uint8_t code, std::uint8_t scan, std::uint8_t shifts = 0) {
        channel.send(keyFrame({code, scan, shifts}));
    }
    void type(const std::string& text) {
        for (char c : text) key(static_cast<std::uint8_t>(c), c == '\r' ? 0x1C : 0);
    }

    DosBoxRun run;
    ScreenChannel channel;
};

std::string attributesOf(const DosScreen& screen, int row, int from, int count) {
    std::string attributes;
    for (int column = from; column < from + count; ++column)
        attributes += static_cast<char>(screen.cell(row, column).attribute);
    return attributes;
}

std::string repeated(int attribute, int count) { return std::string(static_cast<std::size_t>(count), static_cast<char>(attribute)); }

TEST(ScreenMirror, ShowsEveryWayOfWritingWithItsAttributesAndTakesEveryKey) {
    ZR_REQUIRE_DOSBOX();
    Mirrored m;
    m.start({"SCRTEST 7", "if errorlevel 7 echo EXIT SEVEN"});
    ASSERT_TRUE(m.channel.readUntil(
        [](const ScreenChannel& c) { return c.shows("K10:") && c.screen().cursor().column == 4; }, kLimit))
        << m.run.output();
    const DosScreen& screen = m.channel.screen();
    ASSERT_EQ(screen.mode(), (ModeFrame{3, 80, 25, frames::ModeFlag::kText | frames::ModeFlag::kBlink}));
    const char* rows[] = {"BIOS 09", "BIOS 0E", "DOS 02", "DOS 09", "DOS 40 STDOUT", "DOS 40 CON", "DIRECT BLINK",
                          "0123456789ABCDEF"};
    for (int row = 0; row < 8; ++row) EXPECT_EQ(m.channel.row(row).substr(0, std::string(rows[row]).size()), rows[row]);
    EXPECT_EQ(attributesOf(screen, 0, 0, 7), repeated(0x1E, 7));
    EXPECT_EQ(attributesOf(screen, 1, 0, 80), repeated(0x2F, 80));
    EXPECT_EQ(attributesOf(screen, 2, 0, 6), repeated(0x07, 6));
    EXPECT_EQ(attributesOf(screen, 6, 0, 12), repeated(0x4E, 6) + repeated(0xCE, 6));
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(screen.cell(7, value).attribute, value);
        EXPECT_EQ(screen.cell(8, value).attribute, value * 16);
    }
    for (int code = 0; code < 256; ++code) EXPECT_EQ(screen.cell(10 + code / 80, code % 80).character, code);
    EXPECT_EQ(screen.cursor().row, 15);
    EXPECT_EQ(screen.cursor().column, 4);

    // a, Shift+A, F1, Ctrl+Left, Alt+X, F12, Enter by INT 16h AH=10h
    for (const BiosKey& k : std::vector<BiosKey>{{'a', 0x1E, 0}, {'A', 0x1E, 2}, {0, 0x3B, 0}, {0, 0x73, 4},
                                                 {0, 0x2D, 8}, {0, 0x86, 0}, {13, 0x1C, 0}})
        m.channel.send(keyFrame(k));
    ASSERT_TRUE(m.waitFor("D08:"));
    // x, Up, Ctrl+C, Enter by INT 21h AH=08h
    for (const BiosKey& k : std::vector<BiosKey>{{'x', 0x2D, 0}, {0, 0x48, 0}, {3, 0x2E, 4}, {13, 0x1C, 0}})
        m.channel.send(keyFrame(k));
    ASSERT_TRUE(m.waitFor("D0A:"));
    m.type("hello\b!\r");
    ASSERT_TRUE(m.waitFor("K00:"));
    // 34 keys at once, more than the BIOS buffer holds: none may be lost.
    std::string many = "abcdefghijklmnopqrstuvwxyz0123456";
    m.key(0xE0, 0x48);
    m.type(many + "\r");
    ASSERT_TRUE(m.waitFor("BRK:"));
    m.key('z', 0x2C);
    m.channel.send(breakFrame());
    ASSERT_TRUE(m.waitFor("EXIT SEVEN"));
    ASSERT_TRUE(m.run.wait(kLimit).has_value());

    std::string k00 = "K00 4800";
    for (char c : many) {
        char word[8];
        std::snprintf(word, sizeof word, " 00%02X", static_cast<unsigned char>(c));
        k00 += word;
    }
    const std::string out = readBytes(m.run.driveC() / "SCRTEST.OUT");
    const std::string expected = "K10 1E61/0000 1E41/0002 3B00/0000 7300/0004 2D00/0008 8600/0000 1C0D/0000\r\n"
                                 "D08 78 00 48 03 0D\r\n"
                                 "D0A 68 65 6C 6C 21\r\n" +
                                 k00 + " 1C0D\r\n";
    ASSERT_EQ(out.substr(0, expected.size()), expected);
    // Ctrl+Break: the program's INT 1Bh ran once, 0040:0071 bit 7 is set, the
    // word 0000h came last ('z' before it may or may not have been read first).
    const std::string brk = out.substr(expected.size());
    EXPECT_TRUE(brk == "BRK 2C7A 0000 1B=01 71=80\r\n" || brk == "BRK 0000 1B=01 71=80\r\n") << brk;
    EXPECT_EQ(m.channel.badFrames(), 0u);
}

TEST(ScreenMirror, FollowsEveryTextModeAndNamesAGraphicsOne) {
    ZR_REQUIRE_DOSBOX();
    Mirrored m;
    m.start({"MODETEST", "echo MODES DONE"});
    struct Step {
        int mode, columns, rows;
    };
    for (const Step& step : std::vector<Step>{{3, 80, 25}, {1, 40, 25}, {0, 40, 25}, {2, 80, 25}, {7, 80, 25},
                                             {3, 80, 43}, {3, 80, 50}}) {
        char first[16], last[16];
        std::snprintf(first, sizeof first, "MODE %02X", step.mode);
        std::snprintf(last, sizeof last, "LAST ROW %d", step.rows);
        ASSERT_TRUE(m.channel.readUntil(
            [&](const ScreenChannel& c) {
                return c.screen().mode().mode == step.mode && c.screen().rows() == step.rows &&
                       c.row(0).rfind(first, 0) == 0 && c.row(step.rows - 1).rfind(last, 0) == 0;
            },
            kLimit))
            << "mode " << step.mode << " with " << step.rows << " rows";
        EXPECT_EQ(m.channel.screen().columns(), step.columns);
        m.key(13, 0x1C);
    }
    ASSERT_TRUE(m.channel.readUntil([](const ScreenChannel& c) { return c.screen().mode().mode == 0x13; }, kLimit));
    EXPECT_FALSE(m.channel.screen().text());
    m.key(13, 0x1C);
    ASSERT_TRUE(m.waitFor("MODES DONE"));
    EXPECT_EQ(m.channel.screen().mode().mode, 3);
    EXPECT_EQ(m.channel.badFrames(), 0u);
}

TEST(ScreenMirror, KeepsTheChannelWhateverTheProgramDoesToItsPort) {
    ZR_REQUIRE_DOSBOX();
    Mirrored m;
    m.start({"PORTTEST", "echo PORT DONE"});
    // After each step the screen still comes and so does the heartbeat, once the
    // program waits for its key; the channel was set back on the ticks that
    // found it changed (IER alone may be set again by sending already).
    std::size_t seen = 0;
    int repairs = 0;
    for (int step = 1; step <= 5; ++step) {
        ASSERT_TRUE(m.waitFor("STEP " + std::to_string(step))) << "step " << step;
        seen = m.channel.events().size();
        ASSERT_TRUE(m.channel.readUntil(
            [&](const ScreenChannel& c) {
                for (std::size_t i = seen; i < c.events().size(); ++i)
                    if (const auto* beat = std::get_if<HeartbeatFrame>(&c.events()[i])) {
                        repairs = beat->repairs;
                        return true;
                    }
                return false;
            },
            kLimit))
            << "step " << step;
        m.key(13, 0x1C);
    }
    EXPECT_GE(repairs, 4);
    ASSERT_TRUE(m.waitFor("PORT DONE"));
    EXPECT_EQ(m.channel.badFrames(), 0u);
}

TEST(ScreenMirror, LeavesComOneToTheProgram) {
    ZR_REQUIRE_DOSBOX();
    RawPty modem;
    Mirrored m;
    m.start({"COM1TEST", "echo MODEM DONE"}, {"serial1=directserial realport:" + modem.name()});
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (said.find('\r') == std::string::npos && std::chrono::steady_clock::now() < deadline) said += modem.read(100ms);
    EXPECT_EQ(said, "AT\r");
    modem.write("OK.");
    ASSERT_TRUE(m.waitFor("COM1:OK."));
    ASSERT_TRUE(m.waitFor("MODEM DONE"));
}

TEST(ScreenMirror, HasThePrinterProgramWriteOutWhatItHolds) {
    ZR_REQUIRE_DOSBOX();
    Mirrored m;
    PrintScript script;
    script.bios(0, "printed before the request\r\n");
    script.write(1, "WAITING", false);
    script.call(dosCall({.ax = 0x0800}));  // waits for a key inside DOS, where ZRPRINT writes nothing of itself
    writeBytes(m.run.driveC() / "PRTEST.SCR", script.bytes());
    m.start({"ZRPRINT S:", "PRTEST"});
    ASSERT_TRUE(m.waitFor("WAITING"));
    for (const std::string& name : namesIn(m.run.spool()))
        EXPECT_FALSE(spool::parseJobFileName(name).has_value()) << name << ": written before the request";
    m.channel.send(writeOutFrame());
    ASSERT_TRUE(m.channel.readUntil(
        [](const ScreenChannel& c) {
            for (const MirrorFrame& frame : c.events())
                if (std::holds_alternative<WrittenFrame>(frame)) return true;
            return false;
        },
        kLimit));
    EXPECT_EQ(std::get<WrittenFrame>(m.channel.events().back()).answer, frames::kAllWritten);
    EXPECT_EQ(readBytes(m.run.spool() / spool::jobFileName(1, spool::JobState::complete)),
              "printed before the request\r\n");
    m.key(13, 0x1C);
    EXPECT_TRUE(m.run.wait(kLimit).has_value());
}

TEST(ScreenMirror, AnswersAtOnceWhenNoPrinterProgramIsResident) {
    ZR_REQUIRE_DOSBOX();
    Mirrored m;
    m.start({"echo READY", "SCRTEST"});
    ASSERT_TRUE(m.waitFor("K10:"));
    m.channel.send(writeOutFrame());
    ASSERT_TRUE(m.channel.readUntil(
        [](const ScreenChannel& c) {
            return !c.events().empty() && std::holds_alternative<WrittenFrame>(c.events().back());
        },
        kLimit));
    EXPECT_EQ(std::get<WrittenFrame>(m.channel.events().back()).answer, frames::kNoPrinterProgram);
    m.run.kill();
}

}  // namespace
}  // namespace zr::dos
