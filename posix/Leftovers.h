#pragma once
// What a run makes for a while among other files and removes when it is done, a
// replacement being written beside ZR.CNF or a private directory of the emulator's
// start-up files, is marked live by a lock: an advisory lock (flock) on the entry's
// own open file description, held from its making for as long as its maker lives,
// or the program that took the maker's place (the description is inherited across
// exec). The lock goes with the last descriptor of it, however the holder ended,
// and it is the same lock seen from every pid namespace, so neither a run in
// another namespace nor a new process with an old one's number ever takes a live
// entry for a leftover. A killed run leaves its entries unlocked: the next run that
// makes one of the same kind there removes them.
#include <string>

namespace zr {

// Six random letters and digits, for the name of a new entry.
std::string freshSuffix();

// Takes the lock on `fd`, the entry just made as `name` in `directory`. False when
// that entry is no longer there as it was made (a run tidying up took it for a
// leftover between its making and the lock): the caller makes another. On a file
// system that takes no locks the entry stays unmarked; no run can remove it then.
bool markLive(int directory, const std::string& name, int fd) noexcept;

enum class LeftoverKind {
    File,       // regular files, whoever owns them
    Directory,  // directories of this user, removed with all they hold
};

// Removes the entries of `directory` whose names start with `prefix`, of that kind,
// that nobody holds the lock of. Links are never followed. Tidying is no part of
// what the caller does: whatever goes wrong here is left as it is.
void removeLeftovers(int directory, const std::string& prefix, LeftoverKind kind) noexcept;

// Empties and removes the directory `name` of `parent`, never following a link.
void removeDirectory(int parent, const std::string& name) noexcept;

}  // namespace zr
