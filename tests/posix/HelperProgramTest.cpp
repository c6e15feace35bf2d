// The package's helper programs: where they are found, and what running one gives
// back (its status and its lines), with the real print helper and with small
// scripts.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <utility>
#include <fstream>
#include <string>
#include <vector>

#include "posix/HelperProgram.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary directory laid out like an installed package, bin/ beside
// lib/zrconfig/, and fills it with small shell scripts. The tests then check where findHelper
// looks, what runHelper gives back, and which found files usablePackageFile accepts. Lookup
// results are compared as text built on bin(), so the spelling counts, ".." included. The place
// cases start from a layout that is accepted and spoil one thing each. Two tests work with the
// built zrconfig named by ZRCONFIG_BINARY and fail when that variable is not set.
class HelperFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so the pattern has to be a writable string,
        // and dir_ is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "zr-helper-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "bin");
        fs::create_directories(dir_ / "lib" / "zrconfig");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of its statement, so the script is complete and no
    // longer open for writing when it is run. The mode is set outright, 0700 or 0600, whatever the
    // umask.
    void script(const fs::path& path, const std::string& text, bool executable = true) {
        std::ofstream(path) << "#!/bin/sh\n" << text;
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    std::string bin() const { return (dir_ / "bin").string(); }

    fs::path dir_;
};

TEST_F(HelperFiles, BesideTheProgramFirst) {
    script(dir_ / "bin" / "zrconfig-print", "exit 0\n");
    script(dir_ / "lib" / "zrconfig" / "zrconfig-print", "exit 0\n");
    // Both places hold a runnable file, so this result shows the order of the search and not just
    // that something was found.
    EXPECT_EQ(findHelper("zrconfig-print", bin()), bin() + "/zrconfig-print");
}

TEST_F(HelperFiles, ThenInThePackagesLibraryDirectory) {
    script(dir_ / "lib" / "zrconfig" / "zrconfig-print", "exit 0\n");
    EXPECT_EQ(findHelper("zrconfig-print", bin()), bin() + "/../lib/zrconfig/zrconfig-print");
}

TEST_F(HelperFiles, NotAFileThatCannotRun) {
    script(dir_ / "bin" / "zrconfig-print", "exit 0\n", false);
    // A directory normally has execute bits too, so a check of those bits alone would take it for
    // a program. With the other candidate at mode 0600, neither place counts.
    fs::create_directories(dir_ / "lib" / "zrconfig" / "zrconfig-print");
    EXPECT_EQ(findHelper("zrconfig-print", bin()), std::nullopt);
}

TEST_F(HelperFiles, StatusAndLinesOfBothOutputsInOrder) {
    const fs::path program = dir_ / "bin" / "helper";
    // The argument is echoed as one word, so a shell splitting it at the blank or the semicolon
    // would show. The read fails only if standard input is at its end, and the last line has no
    // newline but must still be returned.
    script(program,
           "echo \"out $1\"\n"
           "echo 'err two' >&2\n"
           "read line || echo 'input at its end'\n"
           "printf 'last without a newline'\n"
           "exit 3\n");
    // The list is the whole argument vector: "helper" is the program's own name, and the script's
    // $1 is the second element.
    const HelperRun run = runHelper(program.string(), {"helper", "a b; c"});
    ASSERT_TRUE(run.ran) << run.failure;
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"out a b; c", "err two", "input at its end", "last without a newline"}));
}

TEST_F(HelperFiles, ASignalIsReportedAs128AndItsNumber) {
    const fs::path program = dir_ / "bin" / "helper";
    // The line is written before the script kills itself, so output from before the signal must
    // survive it.
    script(program, "echo started\nkill -TERM $$\n");
    const HelperRun run = runHelper(program.string(), {"helper"});
    ASSERT_TRUE(run.ran) << run.failure;
    // SIGTERM is 15 on Linux, which makes the status 143.
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.lines, std::vector<std::string>{"started"});
}

TEST_F(HelperFiles, SignalsThisProcessIgnoresAreNotPassedOn) {
    const fs::path program = dir_ / "bin" / "helper";
    // An ignored signal stays ignored across exec. If the helper inherited that, the kill would do
    // nothing, the echo would run and the status would be 0.
    script(program, "kill -PIPE $$\necho still here\n");
    struct sigaction previous {};
    struct sigaction ignore {};
    // The disposition belongs to the whole process, so the previous one is saved here and put back
    // right after the run, before the results are checked.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const HelperRun run = runHelper(program.string(), {"helper"});
    ::sigaction(SIGPIPE, &previous, nullptr);
    EXPECT_EQ(run.status, 128 + SIGPIPE);
    EXPECT_TRUE(run.lines.empty()) << ::testing::PrintToString(run.lines);
}

TEST_F(HelperFiles, AProgramThatCannotStartIsNamed) {
    const HelperRun run = runHelper((dir_ / "bin" / "none").string(), {"none"});
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(run.failure, "cannot start " + (dir_ / "bin" / "none").string() + ": No such file or directory");
}

// A package file is used only from a directory that no one but root or the caller
// could have changed: its directory writable by its owner alone, each directory
// above it root's or the caller's and sticky where others may write; the file
// itself root's or the caller's, written by its owner alone.
struct PlaceCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Giving a file to another user takes privilege; without it the case is skipped.
    bool needsRoot;
    std::function<void(const fs::path& lib)> spoil;  // lib: the helper's directory
    std::string problem;  // after "zrconfig-print in {lib} is not used: "; {lib} and {dir} replaced; "" for none
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// The expected messages hold both this number and the name "nobody", so the host's user database
// must map one to the other.
constexpr uid_t kNobody = 65534;

const PlaceCase kPlaceCases[] = {
    {"OwnDirectory", false, [](const fs::path&) {}, ""},
    {"WritableByOthers", false, [](const fs::path& lib) { fs::permissions(lib, fs::perms::all); },
     "{lib} may be written by others and is not sticky"},
    {"StickyButWritableByOthers", false,
     [](const fs::path& lib) { fs::permissions(lib, fs::perms::all | fs::perms::sticky_bit); },
     "{lib} may be written by others"},
    {"ADirectoryAboveWritableByOthers", false,
     [](const fs::path& lib) { fs::permissions(lib.parent_path(), fs::perms::all); },
     "{dir}/lib may be written by others and is not sticky"},
    {"TheFileWritableByItsGroup", false,
     [](const fs::path& lib) { fs::permissions(lib / "zrconfig-print", fs::perms::group_write, fs::perm_options::add); },
     "{lib}/zrconfig-print may be written by others"},
    {"ADirectoryOfAnotherUser", true, [](const fs::path& lib) { ASSERT_EQ(::chown(lib.c_str(), kNobody, kNobody), 0); },
     "{lib} belongs to nobody (uid 65534)"},
    {"AFileOfAnotherUser", true,
     [](const fs::path& lib) { ASSERT_EQ(::chown((lib / "zrconfig-print").c_str(), kNobody, kNobody), 0); },
     "{lib}/zrconfig-print belongs to nobody (uid 65534)"},
};

class PackagePlace : public HelperFiles, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PackagePlace, IsOneThatNoOtherUserCouldHaveChanged) {
    const PlaceCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root: the directory or file is given to nobody";
    // mkdtemp makes the directory 0700; this makes it 0755, which others may enter and read but
    // not write, so the unspoiled case still passes.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // The temporary directory may itself be reached through a link. The accepted path and the
    // problem text use the resolved spelling, so the expectations are built from it.
    const fs::path lib = fs::canonical(dir_) / "lib" / "zrconfig";
    script(lib / "zrconfig-print", "exit 0\n");
    // Comes after the script is written, because some cases change the mode or owner of the file
    // itself.
    c.spoil(lib);
    // Finding does not judge the place: even a spoiled helper is found here, and only
    // usablePackageFile turns it down.
    const std::optional<std::string> found = findHelper(kPrintHelper, bin());
    ASSERT_TRUE(found);
    const UsableFile usable = usablePackageFile(kPrintHelper, *found);
    std::string problem = c.problem;
    // With lib at /tmp/x/lib/zrconfig, "{lib} may be written by others" becomes
    // "/tmp/x/lib/zrconfig may be written by others".
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{lib}", lib.string()},
                                      {"{dir}", fs::canonical(dir_).string()}})
        for (std::size_t at = problem.find(mark); at != std::string::npos; at = problem.find(mark))
            problem.replace(at, mark.size(), value);
    // Exactly one of path and failure is filled, and both are checked in either case.
    if (problem.empty()) {
        EXPECT_EQ(usable.path, (lib / "zrconfig-print").string()) << "the plain path, without ..";
        EXPECT_EQ(usable.failure, "");
    } else {
        EXPECT_EQ(usable.path, "");
        EXPECT_EQ(usable.failure, "zrconfig-print in " + bin() + "/../lib/zrconfig is not used: " + problem);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, PackagePlace, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// zrconfig of a package whose library directory another user may write does not
// run the helper it finds there: --render ends with 72 and says why, and the
// planted program never ran.
TEST_F(HelperFiles, APlantedHelperIsNotRun) {
    const char* built = std::getenv("ZRCONFIG_BINARY");
    ASSERT_NE(built, nullptr) << "ZRCONFIG_BINARY is not set";
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // The copy makes this tree's bin/ the program's own directory, so the lookup leads to the
    // planted script; copy_file keeps the execute bits.
    fs::copy_file(built, dir_ / "bin" / "zrconfig");
    const fs::path lib = dir_ / "lib" / "zrconfig";
    // The script's only effect is to create this file, so its absence afterwards shows that the
    // script never ran.
    script(lib / "zrconfig-print", "touch \"" + (dir_ / "ran").string() + "\"\n");
    fs::permissions(lib, fs::perms::all);
    std::ofstream(dir_ / "job.prn") << "report\r\n\f";
    std::string out = (dir_ / "out").string();
    // Changing directory first lets the message name plain job.prn. Only standard error goes to
    // the file.
    const std::string command = "cd '" + dir_.string() + "' && ./bin/zrconfig --render job.prn 2>'" + out + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 72);
    std::ifstream in(out);
    const std::string err((std::istreambuf_iterator<char>(in)), {});
    const std::string canonical = fs::canonical(dir_).string();
    // Two spellings meet in one message: the place as it was searched, with "..", and the
    // directory at fault in its plain form.
    EXPECT_EQ(err, "zrconfig: job.prn: no PDF made: zrconfig-print in " + canonical + "/bin/../lib/zrconfig is not used: " +
                       canonical + "/lib/zrconfig may be written by others and is not sticky\n");
    EXPECT_FALSE(fs::exists(dir_ / "ran"));
    EXPECT_FALSE(fs::exists(dir_ / "job.pdf"));
}

// The print helper of the build, found the way zrconfig finds it from its own
// directory, answers --help.
TEST(PrintHelper, FoundBesideZrconfigAndRun) {
    // The variable is tested first because a path must not be built from a null pointer; unset
    // becomes an empty path, which the next check reports.
    const fs::path zrconfig = std::getenv("ZRCONFIG_BINARY") ? std::getenv("ZRCONFIG_BINARY") : "";
    ASSERT_FALSE(zrconfig.empty()) << "ZRCONFIG_BINARY is not set";
    const std::optional<std::string> helper = findHelper(kPrintHelper, zrconfig.parent_path().string());
    ASSERT_TRUE(helper) << "no " << kPrintHelper << " beside " << zrconfig;
    const HelperRun run = runHelper(*helper, {kPrintHelper, "--help"});
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "usage: zrconfig-print render JOB.prn [OUT.pdf]");
}

TEST(PrintHelper, TheRunningProgramsDirectory) {
    const std::optional<std::string> directory = runningProgramDirectory();
    ASSERT_TRUE(directory);
    // Compares the directories themselves, not their spelling.
    EXPECT_TRUE(fs::equivalent(*directory, fs::canonical("/proc/self/exe").parent_path()));
}

}  // namespace
}  // namespace zr::test
