#pragma once
// Job files in a directory of the host, reached by the rule of posix/PathRule.h:
// the directory and those above it are made when missing (mode 0700: the jobs are
// the user's reports), never through a link another user placed; each job file is
// created exclusively (mode 0600), written whole and flushed to the disk, or
// removed again when that fails.
#include <functional>
#include <string>

#include "host/PrintJobs.h"

namespace zr {

class PosixPrintJobStore : public PrintJobStore {
public:
    using WallClock = std::function<WallTime()>;

    // Jobs numbered from 1 within this store, named by the time they began, else
    // by the clock's.
    explicit PosixPrintJobStore(std::string directory, WallClock clock = localTime);
    StoredJob store(const JobToStore& job) override;

    // The time of day on this machine's clock, in its time zone.
    static WallTime localTime();

private:
    std::string directory_;
    WallClock clock_;
    int next_ = 1;
};

// The print directory of this process's environment (printDirectory).
std::optional<std::string> printDirectoryOfEnvironment();

}  // namespace zr
