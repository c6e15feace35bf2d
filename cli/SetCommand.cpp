#include "cli/SetCommand.h"

#include <algorithm>

#include "config/ConfigFile.h"
#include "cli/CodeWarnings.h"
#include "cli/ExitStatus.h"
#include "cli/EntryOptions.h"
#include "config/EntryText.h"
#include "config/PrinterPresets.h"
#include "config/StoredConfig.h"
#include "text/MessageText.h"

ZR_PLACEMENT(commands);

namespace zr {

namespace {

struct Change {
    int entry;
    Bytes stored;
};

// NAME=VALUE as the message names it: escaped, in quotes where it is not one word.
std::string shownAssignment(const Assignment& assignment) {
    return shownWord(printableText(assignment.name + "=" + assignment.value));
}

// The printer codes of the preset the value names, entries 1 to 4 in order.
bool addPreset(const Assignment& assignment, std::vector<Change>& changes, std::ostream& err) {
    const PrinterPreset* preset = findPrinterPreset(assignment.value);
    if (!preset) {
        err << "zrconfig: " << shownAssignment(assignment) << ": not a printer name (the printers are " << presetNames()
            << ")\n";
        return false;
    }
    for (int n = 1; n <= kPresetEntries; ++n)
        changes.push_back({n, Bytes(preset->codes[static_cast<std::size_t>(n - 1)])});
    return true;
}

// The changes the assignments make, in the order given, or nothing when any of them
// is bad (each bad one reported).
std::optional<std::vector<Change>> changesOf(const std::vector<Assignment>& assignments, std::ostream& err) {
    std::vector<Change> changes;
    bool bad = false;
    for (const Assignment& assignment : assignments) {
        if (assignment.name == kPrinterOptionName) {
            bad = !addPreset(assignment, changes, err) || bad;
            continue;
        }
        const int entry = entryNamed(assignment.name);
        if (entry == 0) {
            err << "zrconfig: " << shownWord(printableText(assignment.name)) << ": not a setting name (the names are "
                << entryOptionNames() << ", " << kPrinterOptionName << ")\n";
            bad = true;
            continue;
        }
        EntryValue value = entryFromText(entryAt(entry), assignment.value);
        if (!value.failure.empty()) {
            err << "zrconfig: " << shownAssignment(assignment) << ": " << value.failure << '\n';
            bad = true;
            continue;
        }
        changes.push_back({entry, std::move(value.stored)});
    }
    if (bad) return std::nullopt;
    return changes;
}

// The entries the changes set, each once, in the record's order.
std::vector<int> changedEntries(const std::vector<Change>& changes) {
    std::vector<int> entries;
    for (int n = 1; n <= kEntryCount; ++n)
        if (std::any_of(changes.begin(), changes.end(), [n](const Change& change) { return change.entry == n; }))
            entries.push_back(n);
    return entries;
}

}  // namespace

int setConfig(DriveSet& drives, const DataDrive& drive, const std::vector<Assignment>& assignments,
              LanguageChoice language, std::ostream& err) {
    const std::optional<std::vector<Change>> changes = changesOf(assignments, err);
    if (!changes) return kExitBadSetting;

    FileTable files(drives);
    StoredConfig stored = readStoredConfig(files, configFileOn(drive));
    // A file that is there but could not be read because another program holds it
    // keeps its values: one made from the defaults does not take its place.
    if (stored.failure && stored.failure->code() == FailureCode::DiskWriteProtect) {
        err << "zrconfig: " << describeConfigFile(drive) << " was not saved: it cannot be read: "
            << failureText(*stored.failure) << '\n';
        return kExitNotSaved;
    }
    // A drive without the file is a data disk not configured yet; anything else that
    // kept the file from being read is worth a word, since it is replaced now.
    if (stored.failure && stored.failure->code() != FailureCode::FileNotFound)
        err << "zrconfig: cannot read " << describeConfigFile(drive) << ": " << failureText(*stored.failure)
            << "; starting from the defaults\n";
    for (const Change& change : *changes) stored.record.entry(change.entry) = change.stored;

    try {
        configfile::close(files);
        configfile::write(files, configFileOn(drive), stored.record);
    } catch (const Failure& failure) {
        files.discardAll();
        err << "zrconfig: " << describeConfigFile(drive) << " was not saved: " << failureText(failure) << '\n';
        return kExitNotSaved;
    }
    warnOfCodes(stored.record, stored.record, changedEntries(*changes), language, err);
    return kExitCommandDone;
}

}  // namespace zr
