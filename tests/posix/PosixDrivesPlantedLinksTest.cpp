// Links that another user planted, run as root: a link is followed only when it
// belongs to the user the program runs as or to root, judged on the link itself
// when it is used. A save through another user's link fails as a medium that may
// not be written (70) and says whose link it was; a load through it fails as a file
// that cannot be read (72); what the link leads to stays as it was, and nothing is
// made where it points. These tests need root (to give links and directories to
// the user nobody); they run under whatever protected_symlinks the host has.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "tests/posix/DriveDirectory.h"

namespace zr::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNobodyGroup = 65534;
constexpr uid_t kDaemon = 1;  // a third user, for the run as nobody
const std::string kPrecious = "the file another user wants replaced\n";

#define ZR_REQUIRE_ROOT()                                                                                  \
    do {                                                                                                   \
        if (::geteuid() != 0) GTEST_SKIP() << "needs root: the links are planted as the user nobody";     \
    } while (0)

// What a step raised: the failure with its detail, or nothing.
template <typename Step>
std::optional<Failure> failureIn(Step&& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

bool plantLink(const std::string& text, const fs::path& at, uid_t owner = kNobody) {
    return ::symlink(text.c_str(), at.c_str()) == 0 && ::lchown(at.c_str(), owner, owner) == 0;
}

// A file as the tests compare it: content, inode, mode and owner.
struct FileState {
    std::string content;
    ino_t inode;
    mode_t mode;
    uid_t owner;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const fs::path& path) {
    const struct stat st = entryStatus(path);
    return {readFile(path), st.st_ino, st.st_mode, st.st_uid};
}

class PlantedLinks : public DriveDirectory {
public:
    fs::path drive() const { return dir / "drive"; }
    fs::path secret() const { return dir / "secret"; }
    fs::path target() const { return secret() / "target"; }

protected:
    // secret/target is root's file that the planted links aim at; private/ is a
    // directory only root may enter; drive/ stands for drive B.
    void SetUp() override {
        DriveDirectory::SetUp();
        ZR_REQUIRE_ROOT();
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        ASSERT_TRUE(fs::create_directory(secret()));
        ASSERT_TRUE(fs::create_directory(dir / "private"));
        ASSERT_EQ(::chmod((dir / "private").c_str(), 0700), 0);
        ASSERT_TRUE(fs::create_directory(drive()));
        writeFile(target(), kPrecious);
        ASSERT_EQ(::chmod(target().c_str(), 0600), 0);
    }

    SettingLookup driveLookup() const {
        return [this](const std::string& setting) -> std::optional<std::string> {
            if (setting == "ZR_DRIVE_B") return drive().string();
            return std::nullopt;
        };
    }

    // The notice of a link that root did not follow.
    static std::string refusedNotice(const fs::path& link, const std::string& text) {
        return "the link " + link.string() + " (to " + text +
               ") belongs to nobody (uid 65534) and is not followed: only links of root are followed";
    }
};

struct PlantCase {
    const char* name;
    // Plants the links; gives the link that is refused and its text.
    std::function<bool(const PlantedLinks& t, fs::path& refused, std::string& text)> plant;
    // The link's text as the notice shows it, where that is not the text itself.
    const char* shownText = nullptr;
    // Why the notice says it is not followed, where that is not its owner.
    const char* why = nullptr;
};

void PrintTo(const PlantCase& c, std::ostream* out) { *out << c.name; }

const PlantCase kPlantCases[] = {
    {"InADirectoryOfAnotherUser",
     [](const PlantedLinks& t, fs::path& refused, std::string& text) {
         refused = t.drive() / "ZR.CNF";
         text = t.target().string();
         return ::chown(t.drive().c_str(), kNobody, kNobodyGroup) == 0 && plantLink(text, refused);
     }},
    {"InAStickyWorldWritableDirectory",
     [](const PlantedLinks& t, fs::path& refused, std::string& text) {
         refused = t.drive() / "ZR.CNF";
         text = "../secret/target";
         return ::chmod(t.drive().c_str(), 01777) == 0 && plantLink(text, refused);
     }},
    {"DanglingIntoAPrivateDirectory",
     [](const PlantedLinks& t, fs::path& refused, std::string& text) {
         refused = t.drive() / "zr.cnf";
         text = "../private/ZR.CNF";
         return ::chmod(t.drive().c_str(), 01777) == 0 && plantLink(text, refused);
     }},
    {"AtTheEndOfRootsOwnLinks",
     [](const PlantedLinks& t, fs::path& refused, std::string& text) {
         refused = t.drive() / "hop";
         text = t.target().string();
         return ::chmod(t.drive().c_str(), 01777) == 0 && plantLink("hop", t.drive() / "ZR.CNF", 0) &&
                plantLink(text, refused);
     }},
    {"ADirectoryOnTheWay",
     [](const PlantedLinks& t, fs::path& refused, std::string& text) {
         refused = t.drive() / "sub";
         text = t.secret().string();
         return ::chmod(t.drive().c_str(), 01777) == 0 && plantLink("sub/target", t.drive() / "ZR.CNF", 0) &&
                plantLink(text, refused);
     }},
    {"RootsOwnLinkHardLinkedIntoPlace",
     [](const PlantedLinks& t, fs::path& refused, std::string& text) {
         // As another user may where the host lets them link what is not theirs.
         refused = t.drive() / "ZR.CNF";
         text = t.target().string();
         const fs::path alias = t.secret() / "alias";
         return ::chown(t.drive().c_str(), kNobody, kNobodyGroup) == 0 && plantLink(text, alias, 0) &&
                ::link(alias.c_str(), refused.c_str()) == 0;
     },
     nullptr, "has 2 names and is not followed: another user may have given it one of them"},
    {"WithControlBytesInItsText",
     [](const PlantedLinks& t, fs::path& refused, std::string& text) {
         refused = t.drive() / "ZR.CNF";
         text = "../secret/\x1b]2;X\x07";
         return ::chown(t.drive().c_str(), kNobody, kNobodyGroup) == 0 && plantLink(text, refused);
     },
     "../secret/\\x1B]2;X\\x07"},
};

class PlantedLink : public PlantedLinks, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantedLink, IsNotFollowedByALoadOrASave) {
    const PlantCase& c = GetParam();
    fs::path refused;
    std::string text;
    ASSERT_TRUE(c.plant(*this, refused, text)) << std::strerror(errno);
    const FileState before = stateOf(target());
    const std::set<std::string> driveBefore = namesIn(drive());
    const struct stat linkBefore = entryStatus(refused);

    PosixDrives drives(driveLookup());
    FileTable files(drives);
    const std::optional<Failure> loading = failureIn([&] { load(files, "B:ZR.CNF"); });
    ASSERT_TRUE(loading.has_value()) << "loaded through the link";
    EXPECT_EQ(loading->codeNumber(), 72);
    const std::string shown = c.shownText ? c.shownText : text;
    EXPECT_EQ(loading->detail(), c.why ? "the link " + refused.string() + " (to " + shown + ") " + c.why
                                       : refusedNotice(refused, shown));

    files.closeFile(1);
    const std::optional<Failure> saving = failureIn([&] { files.openForWriting(1, "B:ZR.CNF"); });
    ASSERT_TRUE(saving.has_value()) << "saved through the link";
    EXPECT_EQ(saving->codeNumber(), 70);
    EXPECT_EQ(saving->detail(), loading->detail());
    EXPECT_FALSE(files.isOpen(1));

    EXPECT_TRUE(stateOf(target()) == before) << "the target was changed";
    std::set<std::string> secrets = namesIn(secret());
    secrets.erase("alias");
    EXPECT_EQ(secrets, std::set<std::string>{"target"});
    EXPECT_TRUE(namesIn(dir / "private").empty()) << "a file was made through the link";
    EXPECT_EQ(namesIn(drive()), driveBefore);
    EXPECT_EQ(entryStatus(refused).st_ino, linkBefore.st_ino);
}

INSTANTIATE_TEST_SUITE_P(PosixDrives, PlantedLink, ::testing::ValuesIn(kPlantCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The file is loaded while ZR.CNF is a plain file; then another user puts a link in
// its place. The save looks again when it is made, and does not follow it.
TEST_F(PlantedLinks, ALinkSwappedInAfterLoadingIsNotFollowedBySaving) {
    ASSERT_EQ(::chown(drive().c_str(), kNobody, kNobodyGroup), 0);
    writeFile(drive() / "ZR.CNF", kOldFile);
    const FileState before = stateOf(target());
    PosixDrives drives(driveLookup());
    FileTable files(drives);
    EXPECT_EQ(load(files, "B:ZR.CNF"), linesOf(kDefaults));

    ASSERT_TRUE(plantLink(target().string(), drive() / "planted"));
    ASSERT_EQ(::rename((drive() / "planted").c_str(), (drive() / "ZR.CNF").c_str()), 0);
    const std::optional<Failure> saving = failureIn([&] { save(files, "B:ZR.CNF", kEdited); });
    ASSERT_TRUE(saving.has_value()) << "saved through the link";
    EXPECT_EQ(saving->codeNumber(), 70);
    EXPECT_EQ(saving->detail(), refusedNotice(drive() / "ZR.CNF", target().string()));
    EXPECT_TRUE(stateOf(target()) == before) << "the target was changed";
    EXPECT_EQ(namesIn(secret()), std::set<std::string>{"target"});
    EXPECT_TRUE(fs::is_symlink(drive() / "ZR.CNF"));
}

// The directory a drive letter names is reached by the same rule: another user's
// link on its way makes the drive not ready (71), for loading and saving, and nothing
// is made where it points.
TEST_F(PlantedLinks, ALinkOnTheWayToTheDrivesDirectoryIsNotFollowed) {
    const fs::path theirs = dir / "theirs";
    ASSERT_TRUE(fs::create_directory(theirs));
    ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobodyGroup), 0);
    ASSERT_TRUE(plantLink(secret().string(), theirs / "disk"));
    const SettingLookup lookup = [&theirs](const std::string& setting) -> std::optional<std::string> {
        if (setting == "ZR_DRIVE_B") return (theirs / "disk").string();
        return std::nullopt;
    };
    PosixDrives drives(lookup);
    FileTable files(drives);
    const std::optional<Failure> loading = failureIn([&] { load(files, "B:ZR.CNF"); });
    ASSERT_TRUE(loading.has_value()) << "loaded through the link";
    EXPECT_EQ(loading->codeNumber(), 71);
    EXPECT_EQ(loading->detail(), refusedNotice(theirs / "disk", secret().string()));
    const std::optional<Failure> saving = failureIn([&] { save(files, "B:ZR.CNF", kEdited); });
    ASSERT_TRUE(saving.has_value()) << "saved through the link";
    EXPECT_EQ(saving->codeNumber(), 71);
    EXPECT_EQ(saving->detail(), loading->detail());
    EXPECT_EQ(namesIn(secret()), std::set<std::string>{"target"});
}

// A hard link is no link to follow: the save replaces the name in the drive's
// directory, and the other name keeps its file and content.
TEST_F(PlantedLinks, AHardLinkKeepsItsFileAndOnlyTheNameIsReplaced) {
    ASSERT_EQ(::chown(drive().c_str(), kNobody, kNobodyGroup), 0);
    ASSERT_EQ(::link(target().c_str(), (drive() / "ZR.CNF").c_str()), 0);
    const FileState before = stateOf(target());
    PosixDrives drives(driveLookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_TRUE(stateOf(target()) == before) << "the target was changed";
    EXPECT_EQ(readFile(drive() / "ZR.CNF"), kNewFile);
    EXPECT_NE(entryStatus(drive() / "ZR.CNF").st_ino, before.inode);
    // The new file keeps the old one's owner and bits: nothing more to read for others.
    EXPECT_EQ(modeOf(drive() / "ZR.CNF"), 0600u);
    EXPECT_EQ(entryStatus(drive() / "ZR.CNF").st_uid, 0u);
}

// A directory on another file system than the drive (a tmpfs): a planted link into
// it is refused there too, and the caller's own link across still saves there.
TEST_F(PlantedLinks, AcrossFileSystems) {
    const fs::path shared = "/dev/shm";
    struct statfs info {};
    if (::statfs(shared.c_str(), &info) != 0 || !fs::is_directory(shared))
        GTEST_SKIP() << "no tmpfs at /dev/shm to link across file systems";
    if (entryStatus(shared).st_dev == entryStatus(dir).st_dev)
        GTEST_SKIP() << "/dev/shm is on the file system of the test directory: nothing to link across";
    std::string pattern = (shared / "zr-across-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path other = pattern;
    writeFile(other / "target", kPrecious);
    writeFile(other / "mine.cnf", kOldFile);
    const FileState before = stateOf(other / "target");

    ASSERT_EQ(::chmod(drive().c_str(), 01777), 0);
    ASSERT_TRUE(plantLink((other / "target").string(), drive() / "ZR.CNF"));
    PosixDrives drives(driveLookup());
    FileTable files(drives);
    EXPECT_EQ(failureCodeOf([&] { save(files, "B:ZR.CNF", kEdited); }), 70);
    EXPECT_TRUE(stateOf(other / "target") == before) << "the target was changed";

    ASSERT_EQ(::unlink((drive() / "ZR.CNF").c_str()), 0);
    ASSERT_EQ(::symlink((other / "mine.cnf").c_str(), (drive() / "ZR.CNF").c_str()), 0);
    files.discardAll();
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(readFile(other / "mine.cnf"), kNewFile);
    EXPECT_EQ(namesIn(other), (std::set<std::string>{"mine.cnf", "target"}));
    EXPECT_TRUE(stateOf(other / "target") == before);
    std::error_code ignored;
    fs::remove_all(other, ignored);
}

// As a user other than root: the user's own links and root's are followed, a link of
// a third user is not.
struct OwnerCase {
    const char* name;
    uid_t linkOwner;
    int code;  // of the save; 0: it went through
};

void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.name; }

class LinkOwner : public PlantedLinks, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(LinkOwner, DecidesWhetherTheLinkIsFollowed) {
    const OwnerCase& c = GetParam();
    ASSERT_EQ(::chown(drive().c_str(), kNobody, kNobodyGroup), 0);
    const fs::path store = dir / "store";
    ASSERT_TRUE(fs::create_directory(store));
    ASSERT_EQ(::chown(store.c_str(), kNobody, kNobodyGroup), 0);
    writeFile(store / "real.cnf", kOldFile);
    ASSERT_EQ(::chown((store / "real.cnf").c_str(), kNobody, kNobodyGroup), 0);
    ASSERT_TRUE(plantLink((store / "real.cnf").string(), drive() / "ZR.CNF", c.linkOwner));

    const int status = inChild([&] {
        if (::setgid(kNobodyGroup) != 0 || ::setuid(kNobody) != 0) return 97;
        PosixDrives drives(driveLookup());
        FileTable files(drives);
        const std::optional<Failure> failure = failureIn([&] { save(files, "B:ZR.CNF", kEdited); });
        if (!failure) return 0;
        const std::string expected = "the link " + (drive() / "ZR.CNF").string() + " (to " + (store / "real.cnf").string() +
                                     ") belongs to daemon (uid 1) and is not followed: only links of root and of "
                                     "nobody (uid 65534), who runs zrconfig, are followed";
        return failure->detail() == expected ? failure->codeNumber() : 96;
    });
    EXPECT_EQ(status, c.code);
    EXPECT_EQ(readFile(store / "real.cnf"), c.code == 0 ? kNewFile : kOldFile);
    EXPECT_TRUE(fs::is_symlink(drive() / "ZR.CNF"));
}

INSTANTIATE_TEST_SUITE_P(PosixDrives, LinkOwner,
                         ::testing::Values(OwnerCase{"TheUsersOwn", kNobody, 0}, OwnerCase{"Roots", 0, 0},
                                           OwnerCase{"AThirdUsers", kDaemon, 70}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zr::test
