// Saving through symbolic links on real directories. A link that leads to a regular
// file (directly, through other links, absolute or relative) stays a link, and the
// file it leads to gets the new record with its permission bits kept; a link that
// leads to no file yet makes the file where it points; a link that leads to
// anything but a regular file is replaced by a new file of the usual permissions,
// and what it led to is left alone. Nothing else is left in either directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/posix/DriveDirectory.h"

namespace zr::test {
namespace {

constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

bool link(const std::string& target, const fs::path& path) { return ::symlink(target.c_str(), path.c_str()) == 0; }
bool file(const fs::path& path, mode_t mode) {
    writeFile(path, kOldFile);
    return ::chmod(path.c_str(), mode) == 0;
}
bool fifo(const fs::path& path, mode_t mode) { return ::mkfifo(path.c_str(), 0600) == 0 && ::chmod(path.c_str(), mode) == 0; }

// What a directory entry is: kind, permission bits, inode, size, and a link's text.
struct Identity {
    mode_t mode;
    ino_t inode;
    off_t size;
    std::string linkText;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const fs::path& path) {
    const struct stat st = entryStatus(path);
    std::string text;
    if (S_ISLNK(st.st_mode)) text = fs::read_symlink(path).string();
    // A directory's size follows its entries on some file systems; it is not compared.
    return {st.st_mode, st.st_ino, S_ISDIR(st.st_mode) ? 0 : st.st_size, text};
}

// Every entry under the directory, with its identity.
std::map<std::string, Identity> treeOf(const fs::path& dir) {
    std::map<std::string, Identity> tree;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        tree[entry.path().lexically_relative(dir).string()] = identityOf(entry.path());
    return tree;
}

struct LinkCase {
    const char* name;
    // Puts ZR.CNF (and what it leads to) into the drive's directory; store/ is there.
    std::function<bool(const fs::path& drive)> make;
    const char* recordAt;    // the entry that holds the new record afterwards
    mode_t recordMode;       // and its permission bits
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

const LinkCase kLinkCases[] = {
    {"AbsoluteLinkToAFileElsewhere",
     [](const fs::path& d) { return file(d / "store/real.cnf", 0640) && link((d / "store/real.cnf").string(), d / "ZR.CNF"); },
     "store/real.cnf", 0640},
    {"RelativeLinkThroughAnotherLink",
     [](const fs::path& d) {
         return file(d / "store/real.cnf", 0600) && link("real.cnf", d / "store/hop") && link("store/hop", d / "ZR.CNF");
     },
     "store/real.cnf", 0600},
    {"LowerCaseLinkIntoAParentDirectory",
     [](const fs::path& d) {
         return fs::create_directory(d / "store/sub") && file(d / "store/real.cnf", 0604) &&
                link("../real.cnf", d / "store/sub/up") && link("store/sub/up", d / "zr.cnf");
     },
     "store/real.cnf", 0604},
    {"LinkToNoFileYet", [](const fs::path& d) { return link("store/new.cnf", d / "ZR.CNF"); }, "store/new.cnf", 0644},
    {"LinkToAFifo", [](const fs::path& d) { return fifo(d / "store/pipe", 0604) && link("store/pipe", d / "ZR.CNF"); },
     "ZR.CNF", 0644},
    {"LinkToADevice",
     [](const fs::path& d) {
         // The same device as /dev/null, made here so that nothing of the host's is at stake.
         return ::mknod((d / "store/null").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0 &&
                ::chmod((d / "store/null").c_str(), 0606) == 0 && link("store/null", d / "ZR.CNF");
     },
     "ZR.CNF", 0644},
    {"LinkToADirectory", [](const fs::path& d) { return link("store", d / "ZR.CNF"); }, "ZR.CNF", 0644},
    {"LoopOfLinks", [](const fs::path& d) { return link("loop", d / "ZR.CNF") && link("ZR.CNF", d / "loop"); },
     "ZR.CNF", 0644},
};

class SaveThroughLink : public DriveDirectory, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        DriveDirectory::SetUp();
        previousMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(previousMask);
        DriveDirectory::TearDown();
    }
    mode_t previousMask = 0;
};

TEST_P(SaveThroughLink, ReplacesTheRegularFileItLeadsToOrElseTheLinkItself) {
    const LinkCase& c = GetParam();
    ASSERT_TRUE(fs::create_directory(dir / "store"));
    if (!c.make(dir)) {
        if (errno == EPERM) GTEST_SKIP() << "no permission to make " << c.name << " here";
        FAIL() << "cannot make " << c.name << ": " << std::strerror(errno);
    }
    const std::map<std::string, Identity> before = treeOf(dir);

    PosixDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);

    EXPECT_EQ(readFile(dir / c.recordAt), kNewFile);
    const struct stat record = entryStatus(dir / c.recordAt);
    EXPECT_TRUE(S_ISREG(record.st_mode));
    EXPECT_EQ(record.st_mode & 07777, c.recordMode);
    // Every other entry is as it was, links and what they lead to alike, and nothing
    // was added but the file that holds the record.
    std::map<std::string, Identity> after = treeOf(dir);
    after.erase(c.recordAt);
    std::map<std::string, Identity> expected = before;
    expected.erase(c.recordAt);
    EXPECT_EQ(after.size(), expected.size());
    for (const auto& [path, identity] : expected) {
        ASSERT_EQ(after.count(path), 1u) << path << " is gone";
        EXPECT_TRUE(after.at(path) == identity) << path << " was changed";
    }
    // The next run reads what was saved, through the same link.
    EXPECT_EQ(load(files, "B:ZR.CNF"), linesOf(kEdited));
}

INSTANTIATE_TEST_SUITE_P(PosixDrives, SaveThroughLink, ::testing::ValuesIn(kLinkCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

using PosixDrivesLinks = DriveDirectory;

TEST_F(PosixDrivesLinks, ALinkIntoAMissingDirectoryIsADriveNotReadyAndChangesNothing) {
    ASSERT_TRUE(link((dir / "gone/ZR.CNF").string(), dir / "ZR.CNF"));
    PosixDrives drives(lookup());
    FileTable files(drives);
    EXPECT_EQ(failureCodeOf([&] { files.openForWriting(1, "B:ZR.CNF"); }), 71);
    EXPECT_FALSE(files.isOpen(1));
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"ZR.CNF"});
    EXPECT_EQ(fs::read_symlink(dir / "ZR.CNF"), dir / "gone/ZR.CNF");
}

// Run as root, the file of another user stays theirs, whether it is named directly
// or through a link.
class SaveAsRoot : public DriveDirectory, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveAsRoot, KeepsTheOwnerAndGroupOfTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process can give a file to another user";
    const bool throughLink = GetParam();
    const fs::path old = throughLink ? dir / "store/real.cnf" : dir / "ZR.CNF";
    ASSERT_TRUE(fs::create_directory(dir / "store"));
    ASSERT_TRUE(file(old, 0640));
    ASSERT_EQ(::chown(old.c_str(), kOtherUser, kOtherGroup), 0);
    if (throughLink) {
        ASSERT_TRUE(link("store/real.cnf", dir / "ZR.CNF"));
    }

    PosixDrives drives(lookup());
    FileTable files(drives);
    save(files, "B:ZR.CNF", kEdited);
    EXPECT_EQ(readFile(old), kNewFile);
    const struct stat st = entryStatus(old);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(PosixDrives, SaveAsRoot, ::testing::Bool(),
                         [](const auto& testCase) { return std::string(testCase.param ? "ThroughALink" : "NamedDirectly"); });

}  // namespace
}  // namespace zr::test
