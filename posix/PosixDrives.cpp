#include "posix/PosixDrives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "text/AsciiCase.h"
#include "posix/DriveEntries.h"
#include "posix/ErrnoFaults.h"
#include "posix/FileDescriptor.h"
#include "posix/Leftovers.h"
#include "posix/LinkWalk.h"
#include "posix/ProcessSettings.h"
#include "posix/SavePlace.h"

namespace zr {

namespace {

constexpr int kReplacementNameAttempts = 100;
// A new file gets the usual permission bits (less the process's umask). A
// replacement that will take over an old file's bits starts private to its owner.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 07777;

class PosixReader : public RecordReader {
public:
    PosixReader(FileDescriptor file, HostCalls calls) : file_(std::move(file)), calls_(std::move(calls)) {}

    std::size_t readRecord(std::uint32_t n, std::uint8_t* buffer) override {
        const off_t start = static_cast<off_t>(n) * static_cast<off_t>(kRecordSize);
        std::size_t got = 0;
        while (got < kRecordSize) {
            const ssize_t count = calls_.make("pread", [&] {
                return ::pread(file_.get(), buffer + got, kRecordSize - got, start + static_cast<off_t>(got));
            });
            if (count < 0) raiseErrno(DriveStep::Read, "read record");
            if (count == 0) break;  // the physical end of the file
            got += static_cast<std::size_t>(count);
        }
        return got;
    }

    void close() noexcept override { file_.reset(); }

private:
    FileDescriptor file_;
    HostCalls calls_;
};

class PosixWriter : public RecordWriter {
public:
    PosixWriter(SavePlace place, FileDescriptor file, std::string replacement, HostCalls calls)
        : place_(std::move(place)), file_(std::move(file)), replacement_(std::move(replacement)),
          calls_(std::move(calls)) {}
    ~PosixWriter() override { abandon(); }
    PosixWriter(const PosixWriter&) = delete;
    PosixWriter& operator=(const PosixWriter&) = delete;

    void writeRecord(std::uint32_t n, const std::uint8_t* buffer) override {
        const off_t start = static_cast<off_t>(n) * static_cast<off_t>(kRecordSize);
        std::size_t done = 0;
        while (done < kRecordSize) {
            const ssize_t count = calls_.make("pwrite", [&] {
                return ::pwrite(file_.get(), buffer + done, kRecordSize - done, start + static_cast<off_t>(done));
            });
            if (count < 0) raiseErrno(DriveStep::Write, "write record");
            if (count == 0) throw DriveError(DriveFault::DeviceError, "write record: nothing written");
            done += static_cast<std::size_t>(count);
        }
    }

    // Flush, take the old file's name, flush the directory. Until the rename the
    // old file is untouched.
    void commit() override {
        const int directory = place_.directory.get();
        if (!renamed_) {
            if (calls_.make("fsync", [&] { return ::fsync(file_.get()); }) != 0)
                raiseErrno(DriveStep::Write, "flush file");
            if (calls_.make("renameat", [&] {
                    return ::renameat(directory, replacement_.c_str(), directory, place_.name.c_str());
                }) != 0)
                raiseErrno(DriveStep::Write, "rename");
            renamed_ = true;
            file_.reset();
        }
        // Some file systems cannot flush a directory; the rename stands all the same.
        if (calls_.make("fsync", [&] { return ::fsync(directory); }) != 0 && errno != EINVAL && errno != ENOTSUP)
            raiseErrno(DriveStep::Write, "flush directory");
        place_.directory.reset();
        ended_ = true;
    }

    void abandon() noexcept override {
        if (ended_) return;
        file_.reset();
        if (!renamed_)
            calls_.make("unlinkat", [&] { return ::unlinkat(place_.directory.get(), replacement_.c_str(), 0); });
        place_.directory.reset();
        ended_ = true;
    }

private:
    SavePlace place_;
    FileDescriptor file_;
    std::string replacement_;
    HostCalls calls_;
    bool renamed_ = false;
    bool ended_ = false;
};

// The directory made absolute against the current one, for messages and host names;
// empty when the current directory cannot be named.
std::string absoluteDirectory(const std::string& directory) {
    if (!directory.empty() && directory[0] == '/') return directory;
    const std::optional<std::string> current = currentDirectory();
    if (!current) return {};
    return directory == "." ? *current : *current + "/" + directory;
}

// A drive's directory, opened once; the links on its way are followed as the links
// to ZR.CNF are (posix/LinkWalk.h).
struct OpenDrive {
    FileDescriptor directory;
    std::string path;  // for messages
};

OpenDrive openDrive(const HostCalls& calls, const std::string& directory) {
    const std::string current = absoluteDirectory(".");
    const std::string shown = absoluteDirectory(directory);
    LinkWalk walk(calls, DriveStep::OpenDrive);
    return {walk.openDirectory(AT_FDCWD, current.empty() ? "." : current, directory), shown.empty() ? directory : shown};
}

// How often a file found as no link is looked for again when it has become one by
// the time it is opened.
constexpr int kOpenAttempts = 3;

// The replacement takes over the old file's owner and group where the process may
// (as its owner it may give it a group it belongs to; only a privileged process
// may give it another owner), then its permission bits, which a change of owner
// may have cleared.
void takeOverAttributes(const HostCalls& calls, int file, const struct stat& old) {
    if (calls.make("fchown", [&] { return ::fchown(file, old.st_uid, old.st_gid); }) != 0) {
        if (errno != EPERM && errno != EINVAL) raiseErrno(DriveStep::Create, "keep owner");
        if (calls.make("fchown", [&] { return ::fchown(file, static_cast<uid_t>(-1), old.st_gid); }) != 0 &&
            errno != EPERM && errno != EINVAL)
            raiseErrno(DriveStep::Create, "keep group");
    }
    if (calls.make("fchmod", [&] { return ::fchmod(file, old.st_mode & kPermissionBits); }) != 0)
        raiseErrno(DriveStep::Create, "keep permissions");
}

}  // namespace

PosixDrives::PosixDrives() : PosixDrives(SettingLookup(fromEnvironment)) {}

PosixDrives::PosixDrives(const SettingLookup& lookup, HostCalls calls) : DirectoryDrives(lookup), calls_(std::move(calls)) {}

std::unique_ptr<RecordReader> PosixDrives::openExisting(char drive, const std::string& name) {
    checkPlainName(name);
    const OpenDrive opened = openDrive(calls_, directoryOf(drive));
    const int directory = opened.directory.get();
    const std::optional<std::string> actual = findEntry(directory, name, DriveStep::Read);
    if (!actual) throw DriveError(DriveFault::NoSuchFile, "no such file: " + name);
    // The links followed by the rule, and the file opened without following one:
    // an entry that has become a link since it was looked at is looked at again.
    // Opened without waiting, so that a pipe or a device cannot hold the run up; only
    // a regular file is read, and it is read the ordinary way.
    FileDescriptor file;
    for (int attempt = 1; !file.valid(); ++attempt) {
        LinkWalk walk(calls_, DriveStep::Read);
        const ReachedEntry reached = walk.reach(directory, opened.path, *actual);
        if (reached.kind == ReachedEntry::Kind::Missing) throw DriveError(DriveFault::NoSuchFile, "no such file: " + reached.path);
        if (reached.kind == ReachedEntry::Kind::Loop) throw DriveError(DriveFault::DeviceError, "a loop of links: " + *actual);
        file = FileDescriptor(calls_.make("openat", [&] {
            return ::openat(reached.directory.get(), reached.name.c_str(),
                            O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
        }));
        if (!file.valid() && (errno != ELOOP || attempt == kOpenAttempts)) raiseErrno(DriveStep::Read, "open " + reached.path);
    }
    struct stat status {};
    if (calls_.make("fstat", [&] { return ::fstat(file.get(), &status); }) != 0)
        raiseErrno(DriveStep::Read, "look at " + *actual);
    if (!S_ISREG(status.st_mode)) throw DriveError(DriveFault::DeviceError, "not a regular file: " + *actual);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        raiseErrno(DriveStep::Read, "open " + *actual);
    return std::make_unique<PosixReader>(std::move(file), calls_);
}

std::unique_ptr<RecordWriter> PosixDrives::createReplacement(char drive, const std::string& name) {
    checkPlainName(name);
    const OpenDrive opened = openDrive(calls_, directoryOf(drive));
    const int directory = opened.directory.get();
    const std::optional<std::string> existing = findEntry(directory, name, DriveStep::Create);
    SavePlace place = findSavePlace(calls_, directory, opened.path, existing ? *existing : upperName(name));
    removeReplacementsLeft(place.directory.get(), name);
    const mode_t mode = place.oldFile ? kPrivateMode : kNewFileMode;
    for (int attempt = 0;; ++attempt) {
        const std::string replacement = replacementName(name);
        FileDescriptor file(calls_.make("openat", [&] {
            return ::openat(place.directory.get(), replacement.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        }));
        // A replacement another run took for a leftover before it was locked is
        // given up to that run; another name is tried.
        if (file.valid() && !markLive(place.directory.get(), replacement, file.get())) {
            if (attempt + 1 == kReplacementNameAttempts)
                throw DriveError(DriveFault::NoFreeEntry, "create " + replacement + ": removed before it was locked");
            continue;
        }
        if (file.valid()) {
            const std::optional<struct stat> old = place.oldFile;
            const int fd = file.get();
            // Once the writer holds the replacement, a failure from here on removes it.
            auto writer = std::make_unique<PosixWriter>(std::move(place), std::move(file), replacement, calls_);
            if (old) takeOverAttributes(calls_, fd, *old);
            return writer;
        }
        if (errno != EEXIST || attempt + 1 == kReplacementNameAttempts)
            raiseErrno(DriveStep::Create, "create " + replacement);
    }
}

std::string PosixDrives::hostName(char drive, const std::string& name) const {
    try {
        const std::string directory = absoluteDirectory(directoryOf(drive));
        if (directory.empty()) return {};
        std::string entry = upperName(name);
        const FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.get() >= 0) entry = findEntry(fd.get(), name, DriveStep::Read).value_or(entry);
        return (directory.back() == '/' ? directory : directory + "/") + entry;
    } catch (const DriveError&) {
        return {};
    }
}

}  // namespace zr
