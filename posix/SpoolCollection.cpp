/*
 * Reads what the emulator left in the spool directory and hands each job to the store. readSpool
 * lists the names once and takes the marker, the exit code and the ordered jobs from them;
 * collectJobs then works through that order, and removes a job's spool files only after the store
 * reports it stored. A failure ends the run through the jobs, so nothing later overtakes the one
 * that failed.
 */
#include "posix/SpoolCollection.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "posix/DirectoryNames.h"
#include "posix/FileDescriptor.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

// The bytes of a regular file of the directory, never through a link; false with
// errno when it cannot be read.
bool readFile(int directory, const std::string& name, std::string& bytes) {
    // O_NONBLOCK keeps the open from waiting if the name turns out to be a FIFO; the type is
    // checked afterwards on the descriptor.
    const FileDescriptor file(::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) return false;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return false;
    if (!S_ISREG(status.st_mode)) {
        // No call has failed here, so errno is set by hand for the caller's message.
        errno = EINVAL;
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::vector<spool::JobFile> jobsInPrintOrder(const std::vector<std::string>& names) {
    std::vector<spool::JobFile> jobs;
    for (const std::string& name : names)
        if (const std::optional<spool::JobFile> job = spool::parseJobFileName(name)) jobs.push_back(*job);
    std::sort(jobs.begin(), jobs.end(), [](const spool::JobFile& a, const spool::JobFile& b) {
        // Complete jobs 2 and 5 with an open job 3 give 2, 5, 3: the state decides before the
        // number does.
        const bool aOpen = a.state == spool::JobState::open;
        const bool bOpen = b.state == spool::JobState::open;
        return aOpen != bOpen ? bOpen : a.number < b.number;
    });
    return jobs;
}

SpoolContents readSpool(int spool) {
    const std::vector<std::string> names = namesIn(spool);
    SpoolContents contents;
    contents.resident = std::find(names.begin(), names.end(), spool::kResidentMarker) != names.end();
    std::string record;
    // The exit code stays empty when the record cannot be read.
    if (readFile(spool, spool::kExitRecord, record)) contents.exitCode = spool::parseExitRecord(record);
    contents.jobs = jobsInPrintOrder(names);
    return contents;
}

CollectedJobs collectJobs(int spool, const std::vector<spool::JobFile>& jobs, PrintJobStore& store) {
    CollectedJobs collected;
    // The width comes from the count of all jobs, before any is stored, so every name in the run
    // gets the same one.
    const int digits = jobNumberDigits(jobs.size());
    std::optional<WallTime> previous;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string name = spool::jobFileName(jobs[i].number, jobs[i].state);
        const std::string infoName = spool::jobInfoName(jobs[i].number);
        std::string infoBytes;
        // Without an .INF: no time, nothing dropped (year 0).
        const spool::JobInfo info =
            (readFile(spool, infoName, infoBytes) ? spool::parseJobInfo(infoBytes) : std::nullopt).value_or(spool::JobInfo{});
        std::optional<WallTime> began;
        if (info.year != 0) began = WallTime{info.year, info.month, info.day, info.hour, info.minute, info.second};
        // A clock set back must not reorder the names: after a job at 10:05:00, one that began at
        // 10:04:58 is given 10:05:00 too.
        if (began && previous && earlier(*began, *previous)) began = previous;
        std::string bytes;
        if (!readFile(spool, name, bytes)) {
            collected.failure = "cannot read " + name + " of the spool: " + std::strerror(errno);
        } else if (bytes.empty() && info.dropped == 0) {
            ::unlinkat(spool, name.c_str(), 0);
            ::unlinkat(spool, infoName.c_str(), 0);
            // An empty job leaves previous as it was, so its time does not hold back the jobs
            // after it.
            continue;
        } else {
            const StoredJob job = store.store({.bytes = bytes, .began = began, .digits = digits});
            if (job.stored) {
                collected.stored.push_back({.path = job.path,
                                            .dropped = info.dropped,
                                            .reachedLimit = bytes.size() >= spool::kMostJobBytes});
                // The time kept is the one after any raising, so it never goes backwards; a job
                // without a time leaves it alone.
                if (began) previous = began;
                ::unlinkat(spool, name.c_str(), 0);
                ::unlinkat(spool, infoName.c_str(), 0);
                continue;
            }
            collected.failure = job.failure;
        }
        // Reached only on failure. It starts at i, so when the third of five jobs fails, the
        // third, fourth and fifth are listed.
        for (std::size_t j = i; j < jobs.size(); ++j)
            collected.left.push_back(spool::jobFileName(jobs[j].number, jobs[j].state));
        return collected;
    }
    return collected;
}

}  // namespace zr
