// Where a private directory may be made: a directory, and every directory above
// it, of this user or root, no symbolic link on the way, sticky where others may
// write; XDG_RUNTIME_DIR only when it is this user's alone. Run as root, so that
// directories can be given to the user nobody.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "posix/PrivatePlace.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// The expected problems spell this user "nobody (uid 65534)", so the machine's user database must
// know the uid by that name.
constexpr uid_t kNobody = 65534;

// Builds a fresh tree for each test, of directories that differ in mode and owner. The tables of
// both suites below name directories relative to root_.
class Places : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here still leads to TearDown, with root_ empty.
        if (::geteuid() != 0) GTEST_SKIP() << "needs root: directories are given to the user nobody";
        std::string pattern = (fs::temp_directory_path() / "zr-places-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so pattern is the real path only after
        // this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The scratch directory's own way must pass, or no case below could.
        if (const std::string problem = placeProblem(root_.string(), 0, false); !problem.empty())
            GTEST_SKIP() << "the temporary directory of the tests is no safe place itself: " << problem;
        make("own", 0700, 0);
        make("own-open", 0755, 0);
        make("sticky", 01777, 0);
        make("open", 0777, 0);
        make("group", 0770, 0);
        make("theirs", 0755, kNobody);
        // make creates one level only, so a parent has to be made before what lies in it, as
        // theirs here and sticky for the next line.
        make("theirs/mine", 0700, 0);
        make("sticky/theirs", 0700, kNobody);
        make("nobodys-own", 0700, kNobody);
        fs::create_directory_symlink(root_ / "own", root_ / "link");
    }
    void TearDown() override {
        std::error_code ignored;
        // An empty root_ means that SetUp stopped before there was a scratch directory. Errors go
        // into ignored instead of being thrown out of the teardown.
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }
    void make(const std::string& name, mode_t mode, uid_t owner) {
        const fs::path path = root_ / name;
        ASSERT_TRUE(fs::create_directory(path));
        // Set apart from the making, because the umask trims a new directory's bits: under 022,
        // "open" would come out as 0755 and no longer be writable by others.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    }
    std::string at(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
};

struct ProblemCase {
    const char* name;
    const char* directory;
    uid_t user;
    // Asks that the directory be the user's alone: root's own-open (0755) is then refused though
    // others cannot write to it, while own (0700) passes.
    bool closed;
    const char* problem;  // after the scratch directory's path; "" : none
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

// The problem names the directory at fault, which need not be the one asked about: theirs/mine is
// root's own, yet the text is about /theirs above it.
const ProblemCase kProblemCases[] = {
    {"OwnDirectory", "own", 0, false, ""},
    {"StickyWorldWritable", "sticky", 0, false, ""},
    {"WorldWritableNotSticky", "open", 0, false, "/open may be written by others and is not sticky"},
    {"GroupWritableNotSticky", "group", 0, false, "/group may be written by others and is not sticky"},
    {"AnotherUsersDirectory", "theirs", 0, false, "/theirs belongs to nobody (uid 65534)"},
    {"OwnInsideAnotherUsers", "theirs/mine", 0, false, "/theirs belongs to nobody (uid 65534)"},
    {"AnotherUsersInsideASticky", "sticky/theirs", 0, false, "/sticky/theirs belongs to nobody (uid 65534)"},
    {"ALinkOnTheWay", "link", 0, false, "/link is a symbolic link"},
    {"MissingIsForTheMakingToSay", "none", 0, false, ""},
    {"ClosedOwn", "own", 0, true, ""},
    {"ClosedButOpenToOthers", "own-open", 0, true, "/own-open is not a directory of root (uid 0) alone"},
    {"ClosedButRootsForAnotherUser", "own", kNobody, true, "/own is not a directory of nobody (uid 65534) alone"},
    {"ClosedAndTheUsersOwn", "nobodys-own", kNobody, true, ""},
};

class PlaceProblem : public Places, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(PlaceProblem, JudgesTheDirectoryAndTheWayToIt) {
    const ProblemCase& c = GetParam();
    // An empty problem must stay empty, without the scratch path in front. Otherwise "/link is a
    // symbolic link" becomes the full path of link followed by the reason.
    const std::string expected = *c.problem ? root_.string() + c.problem : "";
    EXPECT_EQ(placeProblem(at(c.directory), c.user, c.closed), expected);
}

// GoogleTest takes only letters, digits and underscores in these names, and no name twice in a
// suite.
INSTANTIATE_TEST_SUITE_P(PrivatePlace, PlaceProblem, ::testing::ValuesIn(kProblemCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ChoiceCase {
    const char* name;
    std::optional<std::string> runtime;    // names under the scratch directory, or as given when absolute
    std::optional<std::string> temporary;  // the same
    const char* fallback;
    const char* chosen;   // "" : none
    const char* problem;  // where none: the problem, with @ for the scratch directory
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

// A refused place goes unmentioned when a later one serves: with TMPDIR at theirs, sticky is
// chosen and the problem is "". Only NoSafePlace expects a text, with one clause for each refused
// place, joined by "; ".
const ChoiceCase kChoiceCases[] = {
    {"RuntimeDirectoryFirst", "own", "sticky", "sticky", "own", ""},
    {"RuntimeDirectoryOpenToOthers", "own-open", "own", "sticky", "own", ""},
    {"RuntimeDirectoryOfAnotherUser", "nobodys-own", std::nullopt, "own", "own", ""},
    {"TemporaryDirectory", std::nullopt, "sticky", "own", "sticky", ""},
    {"TemporaryOfAnotherUserGivesWay", std::nullopt, "theirs", "sticky", "sticky", ""},
    {"RelativeTemporaryIgnored", std::nullopt, "relative/tmp", "own", "own", ""},
    {"TemporaryWithAQuoteIgnored", std::nullopt, "q\"uote", "own", "own", ""},
    {"MissingTemporaryIsTaken", std::nullopt, "none", "own", "none", ""},
    {"NoSafePlace", std::nullopt, "theirs", "open", "",
     "TMPDIR is not a safe place: @/theirs belongs to nobody (uid 65534); @/open is not a safe place: @/open may be "
     "written by others and is not sticky"},
};

class PlaceChoice : public Places, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    // Turns a table entry into the value a variable would have; nullopt stays nullopt, for a
    // variable that is not set.
    std::optional<std::string> setting(const std::optional<std::string>& name) const {
        if (!name) return std::nullopt;
        // Passed on as it is, since putting the scratch path in front would make it absolute and
        // the case would no longer test a relative path.
        if (*name == "relative/tmp") return *name;
        return at(*name);
    }
};

TEST_P(PlaceChoice, TakesTheFirstSafePlace) {
    const ChoiceCase& c = GetParam();
    const PrivatePlace place = choosePrivatePlace(setting(c.runtime), setting(c.temporary), 0, at(c.fallback));
    EXPECT_EQ(place.path, *c.chosen ? at(c.chosen) : "");
    std::string problem = c.problem;
    // NoSafePlace holds three @, replaced one per turn; an empty problem skips the loop. Inside
    // it, at is the position found and hides the fixture's at().
    for (std::size_t at = problem.find('@'); at != std::string::npos; at = problem.find('@'))
        problem.replace(at, 1, root_.string());
    EXPECT_EQ(place.failure, problem);
}

INSTANTIATE_TEST_SUITE_P(PrivatePlace, PlaceChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr
