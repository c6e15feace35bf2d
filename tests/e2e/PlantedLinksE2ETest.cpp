// A ZR.CNF link that another user (nobody) planted in their own directory, aimed at
// a file of root's, and root runs the utility on that directory: --set, --print and
// a save on the screen. The file the link aims at stays as it was; the save fails
// (on the screen with the report of a medium that may not be written, 70), and one
// line on standard error names the link, its owner and why it was not followed.
// Needs root, to give the directory and the link to nobody.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/CommandRun.h"
#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

constexpr uid_t kNobody = 65534;
const std::string kPrecious = "root's file, which a link of nobody's aims at\n";
const std::string kPassKeys = "27 64\r12\r\r\r3\r5\rY\rN\r";

// Gives the drive directory to nobody and plants nobody's link ZR.CNF there, aimed at
// `target`; false when that is not possible.
bool plant(const fs::path& drive, const fs::path& target) {
    const fs::path link = drive / "ZR.CNF";
    return ::chown(drive.c_str(), kNobody, kNobody) == 0 && ::symlink(target.c_str(), link.c_str()) == 0 &&
           ::lchown(link.c_str(), kNobody, kNobody) == 0;
}

std::string notice(const fs::path& drive, const fs::path& target) {
    return "the link " + (drive / "ZR.CNF").string() + " (to " + target.string() +
           ") belongs to nobody (uid 65534) and is not followed: only links of root are followed";
}

class PlantedLinkRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root: the link is planted as the user nobody";
        std::string pattern = (fs::temp_directory_path() / "zr-planted-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(drive());
        fs::create_directories(root / "home");
        writeBytes(target(), kPrecious);
        fs::permissions(target(), fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(plant(drive(), target()));
    }
    void TearDown() override {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }
    fs::path drive() const { return root / "drive"; }
    fs::path target() const { return root / "target"; }

    Ran run(std::vector<std::string> arguments) const {
        return runZrconfig(
            {.arguments = std::move(arguments), .directory = root / "home", .environment = {{"ZR_DRIVE_B", drive().string()}}});
    }
    void expectTargetUntouched() const {
        EXPECT_EQ(readBytes(target()), kPrecious);
        EXPECT_EQ(namesIn(root), (std::vector<std::string>{"drive", "home", "target"}));
        EXPECT_EQ(namesIn(drive()), std::vector<std::string>{"ZR.CNF"});
        EXPECT_TRUE(fs::is_symlink(drive() / "ZR.CNF"));
    }

    fs::path root;
};

TEST_F(PlantedLinkRun, SetFailsAndNamesTheLink) {
    const Ran ran = run({"--set", "B", "color1=3"});
    EXPECT_EQ(ran.status, 74);
    EXPECT_EQ(linesOf(ran.err),
              (std::vector<std::string>{"zrconfig: cannot read B:ZR.CNF in " + drive().string() +
                                            ": error 72 (Disk Media Error): " + notice(drive(), target()) +
                                            "; starting from the defaults",
                                        "zrconfig: B:ZR.CNF in " + drive().string() +
                                            " was not saved: error 70 (Disk Write Protect): " + notice(drive(), target())}));
    expectTargetUntouched();
}

TEST_F(PlantedLinkRun, PrintShowsTheDefaultsAndNamesTheLink) {
    const Ran ran = run({"--print", "B"});
    EXPECT_EQ(ran.status, 66);
    EXPECT_EQ(ran.out.rfind("print-init=\nprint-tof=12\n", 0), 0u) << ran.out;
    EXPECT_EQ(linesOf(ran.err), std::vector<std::string>{"zrconfig: cannot read B:ZR.CNF in " + drive().string() +
                                                         ": error 72 (Disk Media Error): " + notice(drive(), target()) +
                                                         "; printing the defaults"});
    expectTargetUntouched();
}

// What the link says is the other user's text: shown with its control bytes
// escaped, like every message.
TEST_F(PlantedLinkRun, TheLinksTextIsShownWithItsControlBytesEscaped) {
    const fs::path link = drive() / "ZR.CNF";
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink("\x1b]2;X\x07\xc2\x9b\xff\nzrconfig: saved", link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
    const Ran ran = runZrconfig({.arguments = {"--print", "B"},
                                 .directory = root / "home",
                                 .environment = {{"ZR_DRIVE_B", drive().string()}, {"LC_ALL", "C.UTF-8"}}});
    EXPECT_EQ(ran.status, 66);
    EXPECT_EQ(linesOf(ran.err), std::vector<std::string>{"zrconfig: cannot read B:ZR.CNF in " + drive().string() +
                                                         ": error 72 (Disk Media Error): the link " + link.string() +
                                                         " (to \\x1B]2;X\\x07\\xC2\\x9B\\xFF\\x0Azrconfig: saved) "
                                                         "belongs to nobody (uid 65534) and is not followed: only "
                                                         "links of root are followed; printing the defaults"});
}

TEST_F(PlantedLinkRun, ASaveOnTheScreenIsReportedAsAMediumThatMayNotBeWritten) {
    ZR_REQUIRE_TMUX();
    ConfigRun run;
    ASSERT_TRUE(plant(run.driveB(), target()));
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.session().waitForTextAt(25, 1, kUsingDefaults)) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.type(kPassKeys);
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.session().sendKeys({"Enter"});
    ASSERT_TRUE(run.readingWith(25, 40, kPressAnyKey)) << run.session().dump();
    EXPECT_EQ(run.session().row(25).substr(0, 39), "ERROR # 70   LINE  2400  RUN ABORTED   ") << run.session().dump();
    run.session().sendKeys({"x"});
    const auto status = run.session().waitForExit(10s);
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 3);
    EXPECT_FALSE(run.mainProgramRan());
    EXPECT_TRUE(run.session().waitForJoinedText("zrconfig: B:ZR.CNF was not saved: error 70 (Disk Write Protect): " +
                                                    notice(run.driveB(), target()) + "; the old file is unchanged",
                                                2s))
        << run.session().joinedText();
    EXPECT_EQ(readBytes(target()), kPrecious);
    EXPECT_EQ(namesIn(run.driveB()), std::vector<std::string>{"ZR.CNF"});
}

}  // namespace
}  // namespace zr::e2e
