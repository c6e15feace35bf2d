/*
 * Judges directories by owner and mode, walking from the root down to the path's last part, and
 * answers with text: an empty string means no objection. The walk in placeProblem serves both
 * other checks: choosePrivatePlace tries its candidates with it in turn and stops at the first
 * that passes, while packageFileProblem adds stricter tests of the last directory and of the file
 * itself.
 */
#include "posix/PrivatePlace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "dossession/StartupCommand.h"
#include "posix/PathText.h"
#include "posix/FileDescriptor.h"
#include "posix/UserName.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

// Why the directory `path` with that status may not stand on the way; empty when
// it may.
std::string directoryProblem(const std::string& path, const struct stat& status, uid_t user) {
    // Root may own a directory on the way as well as the user, since root could change its entries
    // whatever the mode.
    if (status.st_uid != user && status.st_uid != 0) return path + " belongs to " + describeUser(status.st_uid);
    // Mode 1777 passes because the sticky bit limits renaming to owners; 0775 without it fails on
    // the group bit alone.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0)
        return path + " may be written by others and is not sticky";
    return {};
}

// The setting's value as a place: absolute, made plain, and fit for the commands.
std::optional<std::string> usablePath(const std::optional<std::string>& value) {
    // The empty test has to come before the first character is read.
    if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
    const std::string path = absolutePath(*value, "/");
    // The length is that of the plain path, so 100 characters still pass and 101 do not.
    if (path.size() > kMaxPrivatePlacePath || !passesSafely(path)) return std::nullopt;
    return path;
}

}  // namespace

std::string placeProblem(const std::string& path, uid_t user, bool closed) {
    // O_PATH needs no read permission on the directory, yet the descriptor serves fstat and
    // openat.
    FileDescriptor current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current.valid()) return {};
    std::string where = "/";
    struct stat status {};
    if (::fstat(current.get(), &status) != 0) return {};
    if (std::string problem = directoryProblem(where, status, user); !problem.empty()) return problem;
    std::size_t start = 1;
    // For "/tmp/x" the parts are "tmp" (start 1, end 4) and then "x" (start 5); a doubled or
    // trailing slash gives an empty part, which is skipped.
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        where = where == "/" ? "/" + part : where + "/" + part;
        // Each part is opened relative to the directory just judged, so a rename higher up cannot
        // lead the walk elsewhere.
        FileDescriptor next(::openat(current.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            struct stat entry {};
            // ENOTDIR comes for a symbolic link as well as for a plain file, so the entry itself
            // is looked at to tell them apart.
            if (errno == ENOTDIR && ::fstatat(current.get(), part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(entry.st_mode))
                return where + " is a symbolic link";
            return {};
        }
        current = std::move(next);
        if (::fstat(current.get(), &status) != 0) return {};
        if (std::string problem = directoryProblem(where, status, user); !problem.empty()) return problem;
    }
    // Here status still describes the last directory opened, or the root when the path has no
    // parts.
    if (closed && (status.st_uid != user || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0))
        return where + " is not a directory of " + describeUser(user) + " alone";
    return {};
}

std::optional<std::string> realPathOf(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    // realpath allocated the result, so it is copied before being freed.
    std::string plain = resolved;
    std::free(resolved);
    return plain;
}

std::string packageFileProblem(const std::string& realPath, uid_t user) {
    const std::size_t slash = realPath.rfind('/');
    const std::string directory = slash == 0 ? "/" : realPath.substr(0, slash);
    if (std::string problem = placeProblem(directory, user, false); !problem.empty()) return problem;
    struct stat status {};
    // The walk lets a sticky directory pass; this refuses it too, so a file directly in a 1777
    // directory is turned down.
    if (::stat(directory.c_str(), &status) == 0 && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return directory + " may be written by others";
    if (::stat(realPath.c_str(), &status) != 0) return {};
    if (status.st_uid != user && status.st_uid != 0) return realPath + " belongs to " + describeUser(status.st_uid);
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return realPath + " may be written by others";
    return {};
}

PrivatePlace choosePrivatePlace(const std::optional<std::string>& runtimeDirectory,
                                const std::optional<std::string>& temporaryDirectory, uid_t user,
                                const std::string& fallback) {
    if (const std::optional<std::string> runtime = usablePath(runtimeDirectory))
        if (placeProblem(*runtime, user, true).empty()) return {.path = *runtime, .failure = {}};
    // Only TMPDIR's objection is kept for the final message; an unfit runtime directory is passed
    // over without a word.
    std::string problems;
    if (const std::optional<std::string> temporary = usablePath(temporaryDirectory)) {
        const std::string problem = placeProblem(*temporary, user, false);
        if (problem.empty()) return {.path = *temporary, .failure = {}};
        problems = "TMPDIR is not a safe place: " + problem + "; ";
    }
    const std::string problem = placeProblem(fallback, user, false);
    if (problem.empty()) return {.path = fallback, .failure = {}};
    return {.path = {}, .failure = problems + fallback + " is not a safe place: " + problem};
}

}  // namespace zr
