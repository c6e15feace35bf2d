#pragma once
// The print spool read back once the DOS emulator has ended
// (dossession/SpoolContract.h): whether the resident printer program loaded,
// the main program's exit code, and the jobs, which become the user's job files
// (host/PrintJobs.h) in the order they were printed, each of exactly its bytes,
// named by the time it began to print and numbered with the digits the run's
// last job needs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/PrintJobs.h"
#include "dossession/SpoolContract.h"

namespace zr {

// The job files among the names, in print order: every complete job by its number,
// then what a job being printed when the emulator ended holds (its .OPN).
std::vector<spool::JobFile> jobsInPrintOrder(const std::vector<std::string>& names);

struct SpoolContents {
    bool resident = false;                // the printer program loaded (RESIDENT.TXT)
    std::optional<int> exitCode{};        // the main program's (EXITCODE.TXT)
    std::vector<spool::JobFile> jobs{};   // in print order
};

// What the spool directory (its descriptor) holds.
SpoolContents readSpool(int spool);

// A job file made of a job of the spool, and what its .INF said of it.
struct CollectedJob {
    std::string path;
    std::uint32_t dropped = 0;      // bytes of the job dropped by the resident program
    bool reachedLimit = false;      // it stopped growing at spool::kMostJobBytes
};

struct CollectedJobs {
    std::vector<CollectedJob> stored{};  // the job files made, in print order
    std::string failure{};              // when a job could not be stored: why, in one line
    std::vector<std::string> left{};    // the spool's names of the jobs not stored, in print order
};

// Stores the jobs through the store, in order, each spool file and its .INF removed
// once its job file is complete; a file without bytes is no job and goes, unless
// bytes of it were dropped (its job file is empty then). A job is named by the
// DOS clock at its first byte, or by no earlier time than the job before it, so
// that the names keep the print order; without an .INF, by the store's clock. At the first job
// that cannot be read or stored the collection stops, so that job and those after
// it stay in the spool, named in `left`, and the job files keep the print order.
CollectedJobs collectJobs(int spool, const std::vector<spool::JobFile>& jobs, PrintJobStore& store);

}  // namespace zr
