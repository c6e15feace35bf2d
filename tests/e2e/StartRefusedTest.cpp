// Started in a terminal it cannot work with, the utility says why in one line on
// standard error and ends with status 1, before it draws anything or changes the
// terminal's modes: TERM unset or unknown, a terminal type that cannot place the
// cursor (dumb), or too few file descriptors to read the terminal's description.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "tests/e2e/ConfigRun.h"
#include "tests/e2e/PtyProgram.h"

namespace zr::e2e {
namespace {

struct Refusal {
    const char* name;
    std::string term;
    rlim_t openFiles;  // 0: no limit set
    std::string reason;  // a part of the line
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class StartRefused : public ::testing::TestWithParam<Refusal> {
protected:
    void SetUp() override {
        ASSERT_FALSE(TmuxSession::binary().empty()) << "ZRCONFIG_BINARY is not set";
        std::string pattern = (fs::temp_directory_path() / "zr-refused-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

TEST_P(StartRefused, OneLineOnStandardErrorAndStatus1) {
    const Refusal& r = GetParam();
    PtyProgram::Options options;
    options.binary = TmuxSession::binary();
    options.directory = dir_;
    options.term = r.term;
    if (r.openFiles != 0) options.limits = {{RLIMIT_NOFILE, r.openFiles}};
    PtyProgram program(options);
    ASSERT_TRUE(program.start());
    const auto ending = program.waitForEnd();
    ASSERT_TRUE(ending.has_value()) << program.output();
    EXPECT_TRUE(ending->exited && ending->status == 1) << ending->status << "\n" << program.output();
    const std::string& out = program.output();
    EXPECT_EQ(out.rfind("zrconfig: ", 0), 0u) << out;
    EXPECT_EQ(out.find("\r\n"), out.size() - 2) << "not exactly one line: " << out;
    EXPECT_NE(out.find(r.reason), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "the terminal was written to: " << out;
    EXPECT_EQ(program.modesNow(), program.modesAtStart());
}

// With 4 descriptors the three standard ones leave one: enough for the terminal's
// description but not for the wake-up pipe; with 5, not for both.
INSTANTIATE_TEST_SUITE_P(
    Terminals, StartRefused,
    ::testing::Values(Refusal{"TermUnset", "", 0, "TERM is not set"},
                      Refusal{"UnknownTerm", "no-such-terminal-type", 0, "unknown terminal type 'no-such-terminal-type'"},
                      Refusal{"Dumb", "dumb", 0, "terminal type 'dumb' cannot place the cursor"},
                      Refusal{"FourOpenFiles", "xterm-256color", 4, "too few file descriptors"},
                      Refusal{"FiveOpenFiles", "xterm-256color", 5, "too few file descriptors"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zr::e2e
