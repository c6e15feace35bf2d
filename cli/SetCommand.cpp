#include "cli/SetCommand.h"

#include "config/ConfigFile.h"
#include "cli/ExitStatus.h"
#include "cli/EntryOptions.h"
#include "config/EntryText.h"
#include "config/StoredConfig.h"

namespace zr {

namespace {

struct Change {
    int entry;
    Bytes stored;
};

// The changes the assignments make, or nothing when any of them is bad (each bad one
// reported).
std::optional<std::vector<Change>> changesOf(const std::vector<Assignment>& assignments, std::ostream& err) {
    std::vector<Change> changes;
    bool bad = false;
    for (const Assignment& assignment : assignments) {
        const int entry = entryNamed(assignment.name);
        if (entry == 0) {
            err << "zrconfig: no setting named '" << printableText(assignment.name) << "' (the names are "
                << entryOptionNames() << ")\n";
            bad = true;
            continue;
        }
        EntryValue value = entryFromText(entryAt(entry), assignment.value);
        if (!value.problem.empty()) {
            err << "zrconfig: " << assignment.name << "='" << printableText(assignment.value) << "': " << value.problem << '\n';
            bad = true;
            continue;
        }
        changes.push_back({entry, std::move(value.stored)});
    }
    if (bad) return std::nullopt;
    return changes;
}

}  // namespace

int setConfig(DriveSet& drives, const DataDrive& drive, const std::vector<Assignment>& assignments,
              std::ostream& err) {
    const std::optional<std::vector<Change>> changes = changesOf(assignments, err);
    if (!changes) return kExitBadSetting;

    FileTable files(drives);
    StoredConfig stored = readStoredConfig(files, configFileOn(drive));
    // A drive without the file is a data disk not configured yet; anything else that
    // kept the file from being read is worth a word, since it is replaced now.
    if (stored.failure && stored.failure->code() != FailureCode::FileNotFound)
        err << "zrconfig: cannot read " << describeConfigFile(drive) << ": " << describeFailure(*stored.failure)
            << "; starting from the defaults\n";
    for (const Change& change : *changes) stored.record.entry(change.entry) = change.stored;

    try {
        configfile::close(files);
        configfile::write(files, configFileOn(drive), stored.record);
    } catch (const Failure& failure) {
        files.discardAll();
        err << "zrconfig: " << describeConfigFile(drive) << " was not saved: " << describeFailure(failure) << '\n';
        return kExitNotSaved;
    }
    return kExitCommandDone;
}

}  // namespace zr
