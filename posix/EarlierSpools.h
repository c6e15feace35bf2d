#pragma once
// The print jobs of DOS runs that were cut short (the utility killed while DOSBox
// ran, or the machine gone down): their private directories stay behind unlocked
// (posix/Leftovers.h), and with them their spools. The next run collects those
// jobs into the print directory like its own, before the directories are
// removed, so that none is lost; jobs that cannot be stored are moved out beside
// them, where no run removes them.
#include <string>
#include <vector>

#include "host/PrintJobs.h"
#include "posix/SpoolCollection.h"

namespace zr {

struct EarlierJobs {
    std::vector<CollectedJob> stored{};  // the job files made, each run's in print order
    std::string leftIn{};                // where jobs that could not be stored are; empty: nowhere
};

// The spools in the private directories `prefix`XXXXXX of this user in `place`
// whose lock nobody holds: their jobs stored through `store` (nothing stored when
// there is none), the rest moved to `jobsLeftPrefix`XXXXXX in `place`. The
// directories themselves stay for the tidying that follows.
EarlierJobs collectEarlierSpools(const std::string& place, const std::string& prefix,
                                 const std::string& jobsLeftPrefix, PrintJobStore* store);

}  // namespace zr
