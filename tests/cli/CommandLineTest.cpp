// What the program of a host adds to --help: it comes after the whole common help,
// on --help alone, and a help that cannot be written whole is reported.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/Options.h"
#include "tests/doubles/MemoryDrives.h"

namespace zr::test {
namespace {

constexpr const char* kHostHelp = "\nOn this host the screen runs in a window of its own.\n";

std::string dataDirectory(char) { return "/data"; }

struct HostHelpCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

void PrintTo(const HostHelpCase& c, std::ostream* os) { *os << c.name; }

class HostHelp : public ::testing::TestWithParam<HostHelpCase> {};

TEST_P(HostHelp, FollowsTheHelpOnlyWhereTheHelpIsAskedFor) {
    const HostHelpCase& c = GetParam();
    MemoryDrives drives;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCommand(parseOptions(c.arguments), drives, dataDirectory, out, err, kHostHelp), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HostHelp,
    ::testing::Values(HostHelpCase{"help", {"--help"}, kExitCommandDone, helpText() + kHostHelp, ""},
                      HostHelpCase{"version", {"--version"}, kExitCommandDone, versionText(), ""},
                      HostHelpCase{"usage_error", {"--bogus"}, kExitUsage, "",
                                   std::string("zrconfig: --bogus: unknown option\n") + usageText()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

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

TEST(HostHelp, ThatCannotBeWrittenIsReported) {
    MemoryDrives drives;
    // Room for the common help, none for the host's paragraph.
    ShortBuffer buffer(helpText().size());
    std::ostream out(&buffer);
    std::ostringstream err;
    EXPECT_EQ(runCommand(parseOptions({"--help"}), drives, dataDirectory, out, err, kHostHelp), kExitNotSaved);
    EXPECT_EQ(buffer.taken(), helpText());
    EXPECT_EQ(err.str(), "zrconfig: cannot write to standard output\n");
}

}  // namespace
}  // namespace zr::test
