/*
 * Builds the drive table in three passes whose order matters: settings and defaults first, then
 * the program's directory, then the spool. Each pass takes only letters the earlier ones left
 * free, and both placing helpers write into the plan's own mounts.
 */
#include "dossession/DrivePlan.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

constexpr int kFirstSetOnlyLetter = 4;  // E: from here a letter stands for a directory only when set
constexpr int kFirstFreeSearch = 2;     // C: where the search for a letter for the program's directory starts
constexpr int kLastLetter = kDosDriveLetters - 1;  // Y: where the search for the spool's letter starts

// An existing mount of the same directory is preferred, compared by identity and not by path, so
// two spellings of one directory match. Only present directories are compared, since a missing one
// has no identity to go by.
char placeProgramDirectory(const DriveDirectory& current, std::array<DriveMount, kDosDriveLetters>& mounts) {
    for (int i = 0; i < kDosDriveLetters; ++i) {
        const DriveMount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.directory.present && mount.directory.identity == current.identity) return driveLetter(i);
    }
    for (int i = kFirstFreeSearch; i < kDosDriveLetters; ++i) {
        DriveMount& mount = mounts[static_cast<std::size_t>(i)];
        // A letter set to a missing directory is still taken. With A to D all set to other
        // directories and E unset, the program gets E.
        if (mount.standsForDirectory) continue;
        mount = {.standsForDirectory = true, .directory = current};
        return driveLetter(i);
    }
    return 0;
}

char placeSpool(const DriveDirectory& spool, std::array<DriveMount, kDosDriveLetters>& mounts) {
    // With Y set and X free, the spool gets X.
    for (int i = kLastLetter; i >= kFirstSetOnlyLetter; --i) {
        DriveMount& mount = mounts[static_cast<std::size_t>(i)];
        if (mount.standsForDirectory) continue;
        mount = {.standsForDirectory = true, .directory = spool, .isSpool = true};
        return driveLetter(i);
    }
    return 0;
}

}  // namespace

DrivePlan planDrives(const DriveDirectory& current,
                     const std::array<std::optional<DriveDirectory>, kDosDriveLetters>& settings,
                     const std::optional<DriveDirectory>& spool) {
    DrivePlan plan;
    for (int i = 0; i < kDosDriveLetters; ++i) {
        DriveMount& mount = plan.mounts[static_cast<std::size_t>(i)];
        if (const std::optional<DriveDirectory>& setting = settings[static_cast<std::size_t>(i)])
            mount = {.standsForDirectory = true, .directory = *setting};
        else if (i < kFirstSetOnlyLetter)
            mount = {.standsForDirectory = true, .directory = current};
    }
    plan.programDrive = placeProgramDirectory(current, plan.mounts);
    // The program goes first, so a single free letter is its own and the spool gets none. If the
    // program found no letter, there is none for the spool either.
    if (plan.programDrive != 0 && spool) plan.spoolDrive = placeSpool(*spool, plan.mounts);
    return plan;
}

}  // namespace zr
