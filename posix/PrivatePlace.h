#pragma once
// Where a private directory of the run may be made. The emulator is given paths
// inside it and uses them for as long as it runs, so no other user may be able to
// rename the private directory away, or any directory above it, and put one of
// their own in its place:
// - $XDG_RUNTIME_DIR, when it is set and is this user's own directory, closed to
//   everyone else (no permission bit for group or others);
// - else $TMPDIR, or /tmp, when that directory and every directory above it belong
//   to this user or to root, none of them is a symbolic link, and each that others
//   may write is sticky (so that only an entry's owner may rename it), as OpenSSH's
//   StrictModes judges a path.
// A TMPDIR that fails this is passed over for /tmp; where /tmp fails it too, there
// is no place, and the reasons say why. A path that cannot go onto the emulator's
// start-up commands as it is (dossession/StartupCommand.h) or is longer than the
// links in it allow is passed over as well.
//
// The package's own files that a run starts or copies into the emulator (the print
// helper, ZRPRINT.COM) are held to the same rule, and more: their directory must be
// one that no one but its owner, root or this user, can write, sticky or not.
#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace zr {

// The longest directory path used: the links in the private directory must stay
// well inside the longest mount path.
inline constexpr std::size_t kMaxPrivatePlacePath = 100;

struct PrivatePlace {
    std::string path;     // where to make the private directory; empty: nowhere
    std::string failure;  // where there is no place: why, in one line
};

// The place for a private directory of `user`, from the values of XDG_RUNTIME_DIR
// and TMPDIR (nothing where unset) and the fallback (/tmp).
PrivatePlace choosePrivatePlace(const std::optional<std::string>& runtimeDirectory,
                                const std::optional<std::string>& temporaryDirectory, uid_t user = ::geteuid(),
                                const std::string& fallback = "/tmp");

// Why the absolute `path` is no place for private directories of `user` ("/x
// belongs to nobody (uid 65534)"); empty when it is one, or when it cannot be looked
// at (making the directory there then fails with the host's reason). `closed`: the
// directory itself must be the user's and closed to everyone else.
std::string placeProblem(const std::string& path, uid_t user, bool closed);

// Why the program or package file at `path` may not be used by `user` (its
// directory, or one above it, could be changed by another user; the file belongs
// to another user or others may write it); empty when it may. The path is made
// plain first (realPath), and the file must then be run or read by that plain
// path, so that no link on the way counts.
std::string packageFileProblem(const std::string& realPath, uid_t user = ::geteuid());

// The path with every link, "." and ".." resolved; nothing (errno says why) when it
// cannot be.
std::optional<std::string> realPathOf(const std::string& path);

}  // namespace zr
