#include "platform/posix/PosixDrives.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "platform/posix/ErrnoFaults.h"

namespace zr {

namespace {

constexpr int kTempNameAttempts = 100;

[[noreturn]] void raiseErrno(DriveStep step, const std::string& what) {
    const int error = errno;
    throw DriveError(faultForErrno(error, step), what + ": " + std::to_string(error));
}

// A file descriptor that is closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset() noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperName(std::string name) {
    for (char& c : name) c = upperAscii(c);
    return name;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

// A name that stays inside the drive's directory.
void checkPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw DriveError(DriveFault::DeviceError, "not a plain file name: " + name);
}

// The entry of the directory whose name equals `name` without regard to case: the
// exact spelling if present, otherwise the first matching name in byte order (so
// that the choice does not depend on the directory's order).
std::optional<std::string> findEntry(int directory, const std::string& name, DriveStep step) {
    int copy = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) raiseErrno(step, "dup directory");
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        const int error = errno;
        ::close(copy);
        errno = error;
        raiseErrno(step, "list directory");
    }
    ::rewinddir(listing);
    std::optional<std::string> found;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) break;
        const std::string candidate = entry->d_name;
        if (!sameIgnoringCase(candidate, name)) continue;
        if (candidate == name) {
            found = candidate;
            break;
        }
        if (!found || candidate < *found) found = candidate;
    }
    const int error = errno;
    ::closedir(listing);
    if (error != 0 && !found) {
        errno = error;
        raiseErrno(step, "read directory");
    }
    return found;
}

constexpr std::size_t kSuffixLength = 6;

std::string randomSuffix() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix.push_back(kChars[pick(device)]);
    return suffix;
}

// Replacements of a file are named ".NAME.EXT.tmp-<pid>-XXXXXX": hidden, never an
// 8.3 name, and carrying the process that writes them.
std::string tempPrefix(const std::string& name) { return "." + upperName(name) + ".tmp-"; }

std::string tempName(const std::string& name) {
    return tempPrefix(name) + std::to_string(::getpid()) + "-" + randomSuffix();
}

bool isAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The process that wrote the replacement `entry` of `name`, or nothing when the
// entry is no replacement of it.
std::optional<pid_t> writerOf(const std::string& entry, const std::string& name) {
    const std::string prefix = tempPrefix(name);
    if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string rest = entry.substr(prefix.size());
    const auto dash = rest.find('-');
    constexpr std::size_t kMaxPidDigits = 9;
    if (dash == std::string::npos || dash == 0 || dash > kMaxPidDigits) return std::nullopt;
    pid_t pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
        pid = pid * 10 + (rest[i] - '0');
    }
    const std::string suffix = rest.substr(dash + 1);
    if (pid <= 0 || suffix.size() != kSuffixLength) return std::nullopt;
    for (char c : suffix)
        if (!isAlphanumeric(c)) return std::nullopt;
    return pid;
}

// A run that was killed while it saved leaves its replacement behind. Before a new
// one is made, those of the same file whose writer no longer exists are removed;
// a live writer's (this process's own included) stay. Tidying is no part of the
// save: whatever goes wrong here is left as it is.
void removeLeftovers(int directory, const std::string& name) noexcept {
    const int copy = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return;
    }
    ::rewinddir(listing);
    std::vector<std::string> dead;
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> writer = writerOf(entry->d_name, name);
        if (writer && ::kill(*writer, 0) != 0 && errno == ESRCH) dead.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& leftover : dead) ::unlinkat(directory, leftover.c_str(), 0);
}

class PosixReader : public RecordReader {
public:
    explicit PosixReader(Fd file) : file_(std::move(file)) {}

    std::size_t readRecord(std::uint32_t n, std::uint8_t* buffer) override {
        const off_t start = static_cast<off_t>(n) * static_cast<off_t>(kRecordSize);
        std::size_t got = 0;
        while (got < kRecordSize) {
            const ssize_t count = ::pread(file_.get(), buffer + got, kRecordSize - got,
                                          start + static_cast<off_t>(got));
            if (count < 0) {
                if (errno == EINTR) continue;
                raiseErrno(DriveStep::Read, "read record");
            }
            if (count == 0) break;  // the physical end of the file
            got += static_cast<std::size_t>(count);
        }
        return got;
    }

    void close() noexcept override { file_.reset(); }

private:
    Fd file_;
};

class PosixWriter : public RecordWriter {
public:
    PosixWriter(Fd directory, Fd file, std::string tempName, std::string name)
        : directory_(std::move(directory)), file_(std::move(file)), tempName_(std::move(tempName)),
          name_(std::move(name)) {}
    ~PosixWriter() override { abandon(); }
    PosixWriter(const PosixWriter&) = delete;
    PosixWriter& operator=(const PosixWriter&) = delete;

    void writeRecord(std::uint32_t n, const std::uint8_t* buffer) override {
        const off_t start = static_cast<off_t>(n) * static_cast<off_t>(kRecordSize);
        std::size_t done = 0;
        while (done < kRecordSize) {
            const ssize_t count = ::pwrite(file_.get(), buffer + done, kRecordSize - done,
                                           start + static_cast<off_t>(done));
            if (count < 0) {
                if (errno == EINTR) continue;
                raiseErrno(DriveStep::Write, "write record");
            }
            if (count == 0) throw DriveError(DriveFault::DeviceError, "write record: nothing written");
            done += static_cast<std::size_t>(count);
        }
    }

    // Flush, take the old file's name (and its permission bits), flush the
    // directory. Until the rename the old file is untouched.
    void commit() override {
        if (!renamed_) {
            const std::optional<std::string> existing = findEntry(directory_.get(), name_, DriveStep::Write);
            const std::string target = existing ? *existing : upperName(name_);
            struct stat old {};
            if (existing && ::fstatat(directory_.get(), target.c_str(), &old, 0) == 0 &&
                ::fchmod(file_.get(), old.st_mode & 07777) != 0)
                raiseErrno(DriveStep::Write, "keep permissions");
            if (::fsync(file_.get()) != 0) raiseErrno(DriveStep::Write, "flush file");
            if (::renameat(directory_.get(), tempName_.c_str(), directory_.get(), target.c_str()) != 0)
                raiseErrno(DriveStep::Write, "rename");
            renamed_ = true;
            file_.reset();
        }
        // Some file systems cannot flush a directory; the rename stands all the same.
        if (::fsync(directory_.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
            raiseErrno(DriveStep::Write, "flush directory");
        directory_.reset();
        ended_ = true;
    }

    void abandon() noexcept override {
        if (ended_) return;
        file_.reset();
        if (!renamed_) ::unlinkat(directory_.get(), tempName_.c_str(), 0);
        directory_.reset();
        ended_ = true;
    }

private:
    Fd directory_;
    Fd file_;
    std::string tempName_;
    std::string name_;
    bool renamed_ = false;
    bool ended_ = false;
};

std::optional<std::string> fromEnvironment(const std::string& setting) {
    const char* value = std::getenv(setting.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

PosixDrives::PosixDrives() : PosixDrives(Lookup(fromEnvironment)) {}

PosixDrives::PosixDrives(const Lookup& lookup) {
    for (std::size_t i = 0; i < directories_.size(); ++i) {
        const std::string setting = std::string("ZR_DRIVE_") + static_cast<char>('A' + i);
        const std::optional<std::string> value = lookup(setting);
        directories_[i] = value && !value->empty() ? *value : std::string(".");
    }
}

const std::string& PosixDrives::directoryOf(char drive) const {
    const char letter = upperAscii(drive);
    if (letter < 'A' || letter > 'Z') throw DriveError(DriveFault::NotReady, "no such drive letter");
    return directories_[static_cast<std::size_t>(letter - 'A')];
}

namespace {

Fd openDrive(const std::string& directory) {
    Fd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) raiseErrno(DriveStep::OpenDrive, "open drive " + directory);
    return fd;
}

}  // namespace

std::unique_ptr<RecordReader> PosixDrives::openExisting(char drive, const std::string& name) {
    checkPlainName(name);
    Fd directory = openDrive(directoryOf(drive));
    const std::optional<std::string> actual = findEntry(directory.get(), name, DriveStep::Read);
    if (!actual) throw DriveError(DriveFault::NoSuchFile, "no such file: " + name);
    Fd file(::openat(directory.get(), actual->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) raiseErrno(DriveStep::Read, "open " + *actual);
    return std::make_unique<PosixReader>(std::move(file));
}

std::unique_ptr<RecordWriter> PosixDrives::createReplacement(char drive, const std::string& name) {
    checkPlainName(name);
    Fd directory = openDrive(directoryOf(drive));
    removeLeftovers(directory.get(), name);
    for (int attempt = 0;; ++attempt) {
        const std::string temp = tempName(name);
        Fd file(::openat(directory.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (file.get() >= 0)
            return std::make_unique<PosixWriter>(std::move(directory), std::move(file), temp, name);
        if (errno != EEXIST || attempt + 1 == kTempNameAttempts) raiseErrno(DriveStep::Create, "create " + temp);
    }
}

}  // namespace zr
