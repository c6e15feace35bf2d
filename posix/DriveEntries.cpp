/*
 * Finds and names entries of a drive directory through an open descriptor. findEntry reads a
 * listing taken from listingOf and compares names without regard to ASCII case. replacementName
 * and removeReplacementsLeft both build on replacementPrefix, so that the names made when saving
 * are the ones the tidying looks for.
 */
#include "posix/DriveEntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "text/AsciiCase.h"
#include "posix/Leftovers.h"

namespace zr {

namespace {

std::string replacementPrefix(const std::string& name) { return "." + upperName(name) + ".tmp-"; }

// A listing of the directory from its start, on a descriptor of its own.
DIR* listingOf(int directory) {
    // The copy goes to the listing, so closedir leaves the caller's descriptor open. Both share
    // one read position, hence the rewind before use.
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
    // A slash would lead into another directory, and a null byte would cut the name short as a C
    // string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw DriveError(DriveFault::DeviceError, "not a plain file name: " + name);
}

std::optional<std::string> findEntry(int directory, const std::string& name, DriveStep step) {
    DIR* listing = listingOf(directory);
    if (!listing) raiseErrno(step, "list directory");
    std::optional<std::string> found;
    for (;;) {
        // readdir returns null both at the end and on an error; only a cleared errno tells them
        // apart.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) break;
        const std::string candidate = entry->d_name;
        if (!ascii::sameIgnoringCase(candidate, name)) continue;
        if (candidate == name) {
            found = candidate;
            break;
        }
        // With "Zr.cnf" and "ZR.cnf" present and "zr.cnf" sought, "ZR.cnf" wins, since 'R' sorts
        // before 'r'.
        if (!found || candidate < *found) found = candidate;
    }
    const int error = errno;
    ::closedir(listing);
    // A read error counts only when nothing matched before it.
    if (error != 0 && !found) {
        errno = error;
        raiseErrno(step, "read directory");
    }
    return found;
}

std::string replacementName(const std::string& name) { return replacementPrefix(name) + freshSuffix(); }

void removeReplacementsLeft(int directory, const std::string& name) noexcept {
    removeLeftovers(directory, replacementPrefix(name), LeftoverKind::File);
}

}  // namespace zr
