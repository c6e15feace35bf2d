/*
 * Stores each print job as a new file in one directory and reports the outcome in a StoredJob,
 * with failures as text for the user. A store call reaches the directory, takes names built from
 * the job's time and a running number until one is free, then writes and flushes the file. A file
 * that could not be completed is unlinked before the failure is returned. The running number lives
 * as long as the store object, so successive jobs carry on from one another.
 */
#include "posix/PosixPrintJobStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "posix/FileDescriptor.h"
#include "posix/PathRule.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// Names tried past a taken one before the store gives up.
constexpr int kMostNamesTried = 1000;

std::optional<std::string> setting(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// Returns 0 or an errno value, not -1, so the caller can hold the reason while it cleans up.
int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write that takes nothing would repeat forever here; it is reported as a full disk
        // instead.
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

PosixPrintJobStore::PosixPrintJobStore(std::string directory, WallClock clock)
    : directory_(std::move(directory)), clock_(std::move(clock)) {}

WallTime PosixPrintJobStore::localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

StoredJob PosixPrintJobStore::store(const JobToStore& job) {
    FileDescriptor directory;
    try {
        directory = PathRule().directory(directory_, true);
    } catch (const PathRefused& refused) {
        return {.failure = "cannot make the print directory " + directory_ + ": " + refused.about(directory_)};
    }
    // clock_() is evaluated even when the job has its own time, so the clock must be callable for
    // every job.
    const WallTime time = job.began.value_or(clock_());
    for (int tried = 0; tried < kMostNamesTried; ++tried) {
        // The number advances on each try, also past a taken name: if 1 and 2 exist, this job gets
        // 3 and the next one starts at 4.
        const std::string name = printJobFileName(time, next_++, job.digits);
        const std::string path = directory_ + "/" + name;
        FileDescriptor file = createNewFile(directory.get(), name);
        if (!file.valid()) {
            if (errno == EEXIST) continue;
            return {.failure = "cannot create " + path + ": " + std::strerror(errno)};
        }
        int error = writeAll(file.get(), job.bytes);
        if (error == 0 && ::fsync(file.get()) != 0) error = errno;
        if (error == 0) {
            file.reset();
            return {.stored = true, .path = path};
        }
        // The reason is already in error, since closing and unlinking may change errno.
        file.reset();
        ::unlinkat(directory.get(), name.c_str(), 0);
        return {.failure = "cannot write " + path + ": " + std::strerror(error)};
    }
    return {.failure = "no free job name in " + directory_};
}

std::optional<std::string> printDirectoryOfEnvironment() {
    return printDirectory({.printDir = setting("ZR_PRINT_DIR"), .dataHome = setting("XDG_DATA_HOME"), .home = setting("HOME")});
}

}  // namespace zr
