/*
 * Goes through the private directories that earlier runs left in one place and collects the print
 * jobs from their spools. Each directory must belong to this user and have a free lock before its
 * spool is read. Jobs go to the store first; if some are left over, or there is no store, moveOut
 * renames the whole spool out to a new name in the same place. A directory that fails a check is
 * passed over, and the search goes on with the next.
 */
#include "posix/EarlierSpools.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "posix/DirectoryNames.h"
#include "posix/FileDescriptor.h"
#include "posix/Leftovers.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

constexpr const char* kSpool = "spool";
constexpr int kNameAttempts = 100;

// The names in the directory that begin with the prefix, sorted.
std::vector<std::string> namesWith(int directory, const std::string& prefix) {
    std::vector<std::string> names;
    for (std::string& name : namesIn(directory))
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    // Directory order is arbitrary; sorting makes the order in which runs are collected depend on
    // their names alone.
    std::sort(names.begin(), names.end());
    return names;
}

// The spool of the directory moved out beside it; its new path, or empty.
std::string moveOut(int place, const std::string& placePath, int directory, const std::string& prefix) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = prefix + freshSuffix();
        // The rename never replaces an existing entry. A name already taken gives EEXIST and
        // another suffix is tried, up to 100 times; any other error gives up at once.
        if (::renameat2(directory, kSpool, place, name.c_str(), RENAME_NOREPLACE) == 0) return placePath + "/" + name;
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

EarlierJobs collectEarlierSpools(const std::string& place, const std::string& prefix,
                                 const std::string& jobsLeftPrefix, PrintJobStore* store) {
    EarlierJobs earlier;
    const FileDescriptor placeDirectory(::open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!placeDirectory.valid()) return earlier;
    for (const std::string& name : namesWith(placeDirectory.get(), prefix)) {
        const FileDescriptor directory(
            ::openat(placeDirectory.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        // The owner is read from the opened descriptor, not from the name, so the check holds for
        // the very directory that is locked and read next.
        if (!directory.valid() || ::fstat(directory.get(), &status) != 0 || status.st_uid != ::geteuid()) continue;
        // Its lock free: no run and no emulator holds it any more.
        if (::flock(directory.get(), LOCK_EX | LOCK_NB) != 0) continue;
        const FileDescriptor spool(::openat(directory.get(), kSpool, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!spool.valid()) continue;
        const SpoolContents contents = readSpool(spool.get());
        if (contents.jobs.empty()) continue;
        CollectedJobs collected;
        if (store) collected = collectJobs(spool.get(), contents.jobs, *store);
        earlier.stored.insert(earlier.stored.end(), collected.stored.begin(), collected.stored.end());
        // Without a store the list of jobs left is empty too, because nothing was tried; testing
        // the store first sends that case on to the move.
        if (store && collected.left.empty()) continue;
        if (std::string moved = moveOut(placeDirectory.get(), place, directory.get(), jobsLeftPrefix); !moved.empty())
            earlier.leftIn = moved;
    }
    return earlier;
}

}  // namespace zr
