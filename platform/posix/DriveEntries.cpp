#include "platform/posix/DriveEntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "platform/AsciiCase.h"

namespace zr {

namespace {

constexpr std::size_t kSuffixLength = 6;
constexpr std::size_t kMaxPidDigits = 9;

bool isAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string randomSuffix() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix.push_back(kChars[pick(device)]);
    return suffix;
}

std::string replacementPrefix(const std::string& name) { return "." + upperName(name) + ".tmp-"; }

// The process that wrote the replacement `entry` of `name`, or nothing when the
// entry is no replacement of it.
std::optional<pid_t> writerOf(const std::string& entry, const std::string& name) {
    const std::string prefix = replacementPrefix(name);
    if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string rest = entry.substr(prefix.size());
    const auto dash = rest.find('-');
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

// A listing of the directory from its start, on a descriptor of its own.
DIR* listingOf(int directory) {
    const int copy = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        const int error = errno;
        ::close(copy);
        errno = error;
        return nullptr;
    }
    ::rewinddir(listing);
    return listing;
}

}  // namespace

std::string upperName(std::string name) { return ascii::upper(std::move(name)); }

void checkPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw DriveError(DriveFault::DeviceError, "not a plain file name: " + name);
}

std::optional<std::string> findEntry(int directory, const std::string& name, DriveStep step) {
    DIR* listing = listingOf(directory);
    if (!listing) raiseErrno(step, "list directory");
    std::optional<std::string> found;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) break;
        const std::string candidate = entry->d_name;
        if (!ascii::sameIgnoringCase(candidate, name)) continue;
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

std::string replacementName(const std::string& name) {
    return replacementPrefix(name) + std::to_string(::getpid()) + "-" + randomSuffix();
}

void removeLeftovers(int directory, const std::string& name) noexcept {
    DIR* listing = listingOf(directory);
    if (!listing) return;
    std::vector<std::string> dead;
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> writer = writerOf(entry->d_name, name);
        if (writer && ::kill(*writer, 0) != 0 && errno == ESRCH) dead.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& leftover : dead) ::unlinkat(directory, leftover.c_str(), 0);
}

}  // namespace zr
