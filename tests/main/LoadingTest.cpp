// Loading the configuration file, and the defaults when it cannot be read.
#include "tests/main/MainRig.h"

namespace zr::test {
namespace {

ConfigRecord defaults() { return defaultEntriesRecord(); }
ConfigRecord record(const Entries& entries) { return recordOf(entries); }

std::string file(const std::string& content) {
    std::string bytes = content;
    if (bytes.size() % 128) bytes.resize((bytes.size() / 128 + 1) * 128, '\0');
    return bytes;
}

struct LoadCase {
    const char* name;
    std::optional<std::string> content;  // the file on drive B, if there is one
    bool driveMissing;
    bool readFault;                      // a device error on the first record read
    bool usesDefaults;
    ConfigRecord expected;
};

class Loading : public MainRig, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, LeavesTheRecordAndTheScreenThatFollow) {
    const LoadCase& c = GetParam();
    if (c.content) rig.drives.put('B', "ZR.CNF", *c.content);
    if (c.driveMissing) rig.drives.setMissing('B');
    if (c.readFault) rig.drives.failNext(MemoryDrives::Call::Read, DriveFault::DeviceError);
    recordWaits();
    typeDrive("b");
    rig.keys.escape();  // leaves the configuration screen at its first field
    provideMainProgram();

    EXPECT_EQ(runUtilityToEnd(), 0);
    EXPECT_EQ(rig.run.state.record, c.expected);
    EXPECT_EQ(rig.programs.started.size(), 1u);
    EXPECT_EQ(rig.clock.count("defaults message"), c.usesDefaults ? 1 : 0);
    if (c.usesDefaults) {
        ASSERT_EQ(pauses.size(), 1u);
        const Snapshot& atPause = pauses[0];
        // Only the message, on an otherwise empty screen.
        for (int r = 1; r <= 24; ++r) EXPECT_EQ(trimmed(atPause.rows[static_cast<std::size_t>(r - 1)]), "") << "row " << r;
        EXPECT_EQ(trimmed(atPause.rows[24]), "USING DEFAULT CONFIGURATION");
        EXPECT_EQ(atPause.handler, FailureHandler::UseDefaults);
    }
    // The configuration file is never changed by loading.
    EXPECT_EQ(rig.drives.file('B', "ZR.CNF"), c.content);
    EXPECT_FALSE(rig.files.isOpen(1));
}

const std::string kEightLines = "\x1b\x40\r\n\x0c\r\n\x0f\r\n\x12\r\n 3\r\n 5\r\nY\r\nN\r\n\x1a";

INSTANTIATE_TEST_SUITE_P(
    Files, Loading,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, false, false, true, defaults()},
        LoadCase{"DriveMissing", std::nullopt, true, false, true, defaults()},
        LoadCase{"EmptyFile", std::string(), false, false, true, defaults()},
        LoadCase{"FiveLines", file("a\r\nb\r\nc\r\nd\r\ne\r\n\x1a"), false, false, true, defaults()},
        LoadCase{"EightLines", file(kEightLines), false, false, false,
                 record({"\x1b\x40", "\x0c", "\x0f", "\x12", " 3", " 5", "Y", "N"})},
        LoadCase{"EightLinesWithoutFinalLineEnd", std::string("1\r\n2\r\n3\r\n4\r\n 1\r\n 2\r\nN\r\nY"), false, false,
                 false, record({"1", "2", "3", "4", " 1", " 2", "N", "Y"})},
        LoadCase{"MoreThanEightLines", file("1\r\n2\r\n3\r\n4\r\n 1\r\n 2\r\nN\r\nY\r\nextra\r\nmore\r\n\x1a"), false,
                 false, false, record({"1", "2", "3", "4", " 1", " 2", "N", "Y"})},
        LoadCase{"DeviceErrorWhileReading", file(kEightLines), false, true, true, defaults()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The screen says only that the defaults are used; why the file that was there was
// not read, where the host said why, comes when the console is handed back, before
// the run's last line.
TEST_F(MainRig, AFileThatWasThereAndNotReadIsToldWithTheHostsReasonAtTheEnd) {
    struct Case {
        const char* name;
        bool there;
        DriveFault fault;
        std::string notice;
        std::vector<std::string> endLines;
    };
    const std::string last = "zrconfig: left without saving; no ZR.EXE in /home/u/dos, nothing started (the normal "
                             "end without the finance package's ZR.EXE)";
    const Case cases[] = {
        {"in_use", true, DriveFault::WriteProtected, "in use by another program",
         {"zrconfig: B:ZR.CNF could not be read: error 70 (Disk Write Protect): in use by another program; the "
          "defaults were shown in its place",
          last}},
        {"no_reason", true, DriveFault::DeviceError, "", {last}},
        {"not_there", false, DriveFault::NotReady, "no directory /data/b", {last}},
    };
    for (const Case& c : cases) {
        TestRig fresh;
        if (c.there) fresh.drives.put('B', "ZR.CNF", defaultConfigFile());
        fresh.drives.failNext(c.there ? MemoryDrives::Call::Read : MemoryDrives::Call::Open, c.fault, 1, 0, c.notice);
        fresh.press("[Hold]b");
        fresh.keys.escape();
        EXPECT_EQ(runUtility(fresh.run), 2) << c.name;
        EXPECT_EQ(fresh.programs.endLines, c.endLines) << c.name;
    }
}

TEST_F(MainRig, ASuccessfulReadSetsRestartScreenAndReadsOneRecord) {
    rig.drives.put('A', "ZR.CNF", defaultConfigFile());
    bool sawFirstField = false;
    rig.keys.onWait = [&] {
        // The first wait after the drive prompt is inside the configuration screen.
        if (rig.run.state.configFileName.empty() || sawFirstField) return;
        sawFirstField = true;
        EXPECT_EQ(rig.run.state.handler, FailureHandler::RestartScreen);
    };
    typeDrive("a");
    rig.keys.hold().escape();
    runUtilityToEnd();
    EXPECT_TRUE(sawFirstField);
    EXPECT_EQ(rig.clock.count("defaults message"), 0);
    // Opened, one record read, closed: one call of the drive per record.
    EXPECT_EQ(rig.drives.count("read"), 1);
}

}  // namespace
}  // namespace zr::test
