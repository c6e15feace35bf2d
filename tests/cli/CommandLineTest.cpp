// Each program's own help, version and synopsis: the Linux program's and the
// Windows program's, on --help, --version and after a usage error; and a help that
// cannot be written whole is reported.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/Help.h"
#include "cli/Options.h"
#include "tests/doubles/MemoryDrives.h"

namespace zr::test {
namespace {

std::string dataDirectory(char) { return "/data"; }

struct HostTextCase {
    const char* name;
    Host host;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

void PrintTo(const HostTextCase& c, std::ostream* os) { *os << c.name; }

class HostTexts : public ::testing::TestWithParam<HostTextCase> {};

TEST_P(HostTexts, AreTheProgramsOwn) {
    const HostTextCase& c = GetParam();
    MemoryDrives drives;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommand(parseOptions(c.arguments), drives, dataDirectory, out, err, c.host), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HostTexts,
    ::testing::Values(
        HostTextCase{"posix_help", Host::Posix, {"--help"}, kExitCommandDone, helpText(Host::Posix), ""},
        HostTextCase{"windows_help", Host::Windows, {"--help"}, kExitCommandDone, helpText(Host::Windows), ""},
        HostTextCase{"posix_version", Host::Posix, {"--version"}, kExitCommandDone, versionText(Host::Posix), ""},
        HostTextCase{"windows_version", Host::Windows, {"--version"}, kExitCommandDone, versionText(Host::Windows),
                     ""},
        HostTextCase{"posix_usage_error", Host::Posix, {"--bogus"}, kExitUsage, "",
                     std::string("zrconfig: --bogus: unknown option\n") + usageText(Host::Posix)},
        HostTextCase{"windows_usage_error", Host::Windows, {"--bogus"}, kExitUsage, "",
                     std::string("zrconfig: --bogus: unknown option\n") + usageText(Host::Windows)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The Windows program's texts name no print command and no manual page; the Linux
// program's do.
TEST(HostTexts, OnlyTheLinuxProgramSpeaksOfPrintCommandsAndTheManualPage) {
    for (const char* word : {"--render", "--test-print", "man zrconfig", "print job", "PDF"}) {
        EXPECT_NE(helpText(Host::Posix).find(word), std::string::npos) << word;
        EXPECT_EQ(helpText(Host::Windows).find(word), std::string::npos) << word;
        EXPECT_EQ(std::string(usageText(Host::Windows)).find(word), std::string::npos) << word;
    }
    for (const char* word : {"README.txt", "Windows section", "console window", "DOSBox.exe"})
        EXPECT_NE(helpText(Host::Windows).find(word), std::string::npos) << word;
    EXPECT_EQ(helpText(Host::Windows).rfind(usageText(Host::Windows), 0), 0u) << "the help starts with the synopsis";
}

// Takes the first `room` bytes and refuses the rest.
class ShortBuffer : public std::streambuf {
public:
    explicit ShortBuffer(std::size_t room) : room_(room) {}
    const std::string& taken() const { return taken_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()) || taken_.size() >= room_) return traits_type::eof();
        taken_ += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t room_;
    std::string taken_;
};

TEST(HostTexts, AHelpThatCannotBeWrittenIsReported) {
    MemoryDrives drives;
    const std::string help = helpText(Host::Windows);
    // Room for all but the last line end.
    ShortBuffer buffer(help.size() - 1);
    std::ostream out(&buffer);
    std::ostringstream err;
    EXPECT_EQ(runCommand(parseOptions({"--help"}), drives, dataDirectory, out, err, Host::Windows), kExitNotSaved);
    EXPECT_EQ(buffer.taken(), help.substr(0, help.size() - 1));
    EXPECT_EQ(err.str(), "zrconfig: cannot write to standard output\n");
}

}  // namespace
}  // namespace zr::test
