// A whole session in a real terminal (tmux) that ends in the real DOS emulator:
// ZR.EXE is the project's own DOS test program (mode 0644), which copies B:ZR.CNF
// to COPY.CNF on its own drive; DOSBox runs headless with a private HOME and the
// tests' configuration. The copy must be the file the session saved, byte for byte:
// the main program read the ZR.CNF just written, on the same drive letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/doubles/ExternalPrograms.h"
#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

const std::string kPassKeys = "27 64\r12\r\r\r3\r5\rY\rN\r";
const std::string kPassFile = configFileOf({"\x1b@", "\x0c", "", "", " 3", " 5", "Y", "N"});

struct DosBoxCase {
    const char* name;
    bool awkwardDriveB;  // B on a path with a quote, a redirection, `&` and `%PATH%`
    bool manyLetters;    // E to X set too: every letter but the one the print spool takes
};

void PrintTo(const DosBoxCase& c, std::ostream* out) { *out << c.name; }

class DosBox : public ::testing::TestWithParam<DosBoxCase> {
protected:
    void SetUp() override {
        ZR_REQUIRE_TMUX();
        ZR_REQUIRE_EXTERNAL_PROGRAM_TESTS();
        program_ = std::string(ZR_TEST_DOS_DIRECTORY) + "/COPYCNF.EXE";
        ASSERT_TRUE(fs::exists(program_)) << program_;
        if (runCommand({"sh", "-c", "command -v dosbox"}).status != 0) GTEST_SKIP() << "dosbox is not installed";
        std::string pattern = (fs::temp_directory_path() / "zr-dosbox-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        fs::create_directories(scratch_ / "home");
        fs::create_directories(scratch_ / "tmp");
        // The emulator command is split on blanks: the configuration goes where its
        // path has none.
        fs::copy_file(ZR_TEST_DOSBOX_CONF, scratch_ / "dosbox.conf");
    }
    void TearDown() override {
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    std::string program_;
    fs::path scratch_;
};

TEST_P(DosBox, TheMainProgramReadsTheFileJustSaved) {
    const DosBoxCase& c = GetParam();
    ConfigRun::Options options;
    options.standIn = false;
    options.environment = {{"ZR_DOS_EMULATOR", "dosbox -conf " + (scratch_ / "dosbox.conf").string()},
                           {"SDL_VIDEODRIVER", "dummy"},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"DISPLAY", ""},
                           {"HOME", (scratch_ / "home").string()},
                           {"TMPDIR", (scratch_ / "tmp").string()},
                           {"XDG_RUNTIME_DIR", ""},
                           {"XDG_STATE_HOME", (scratch_ / "state").string()},
                           {"ZR_PRINT_DIR", (scratch_ / "print").string()}};
    fs::path driveB;
    if (c.awkwardDriveB) {
        driveB = scratch_ / "data \"q\" > L:\\X.TXT & %PATH%";
        fs::create_directories(driveB);
        options.environment.push_back({"ZR_DRIVE_B", driveB.string()});
    }
    if (c.manyLetters) {
        for (char letter = 'E'; letter <= 'X'; ++letter) {
            const fs::path drive = scratch_ / (std::string("drive ") + letter);
            fs::create_directories(drive);
            options.environment.push_back({std::string("ZR_DRIVE_") + letter, drive.string()});
        }
    }
    ConfigRun run(options);
    if (driveB.empty()) driveB = run.driveB();
    const fs::path here = run.session().workDirectory();
    fs::copy_file(program_, here / "ZR.EXE");
    fs::permissions(here / "ZR.EXE", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::others_read);
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.chooseDrive("b")) << run.session().dump();
    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.type(kPassKeys);
    ASSERT_TRUE(run.atQuestion()) << run.session().dump();
    run.type("\r");

    const auto status = run.session().waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "DOSBox did not end\n" << run.session().joinedText();
    EXPECT_EQ(*status, 0) << "COPYCNF's exit code\n" << run.session().joinedText();
    EXPECT_EQ(hexOf(readBytes(driveB / "ZR.CNF")), hexOf(kPassFile));
    EXPECT_FALSE(fs::exists(here / "FAILED.TXT")) << readBytes(here / "FAILED.TXT");
    EXPECT_EQ(hexOf(readBytes(here / "COPY.CNF")), hexOf(kPassFile)) << "in " << here << ": "
                                                                     << ::testing::PrintToString(namesIn(here));
    EXPECT_TRUE(namesIn(scratch_ / "home").empty()) << "DOSBox wrote into HOME";
    // DOSBox's own lines went into its log; the private directory (with its
    // configuration file, the spool and the link for the awkward path) is gone.
    EXPECT_NE(readBytes(scratch_ / "state" / "zrconfig" / "dosbox.log").find("DOSBox version"), std::string::npos);
    EXPECT_EQ(namesIn(scratch_ / "tmp"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(scratch_ / "print")) << "nothing was printed";
}

INSTANTIATE_TEST_SUITE_P(Drives, DosBox,
                         ::testing::Values(DosBoxCase{"PlainDrives", false, false},
                                           DosBoxCase{"AwkwardPathAndManyLetters", true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::e2e
