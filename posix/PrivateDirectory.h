#pragma once
// A private directory of the run, for files another program is given by path (the
// emulator's links and configuration file). It is made in a place no other user can
// rename it out of (posix/PrivatePlace.h), with a fresh name, and used
// through its directory descriptor from then on; after it is made, its owner and
// mode are checked on that descriptor. While the run lives the descriptor holds its
// lock, which marks it live (posix/Leftovers.h): a run that makes another
// one in the same place first removes those whose lock nobody holds, and only this
// user's. When this process is replaced by another program, that program keeps the
// lock (the one descriptor is left open across exec) and the directory stays for
// it; otherwise the directory is removed when the run is done with it.
#include <optional>
#include <string>

#include "posix/FileDescriptor.h"

namespace zr {

class PrivateDirectory {
public:
    PrivateDirectory() = default;
    ~PrivateDirectory();
    PrivateDirectory(PrivateDirectory&& other) noexcept = default;
    PrivateDirectory& operator=(PrivateDirectory&& other) noexcept;
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    // Makes `prefix` followed by six random characters in the directory at `parent`,
    // closed to everyone but this user. False, with errno, when that failed.
    bool make(const std::string& parent, const std::string& prefix);
    bool made() const { return directory_.valid(); }
    // The directory's descriptor (it holds the lock) and its path.
    int descriptor() const { return directory_.get(); }
    const std::string& path() const { return path_; }

    // A symbolic link, a new file with the text (its name may lead into a
    // directory made here), or a directory closed to everyone but this user,
    // inside. False, with errno.
    bool addLink(const std::string& name, const std::string& target);
    bool addFile(const std::string& name, const std::string& text);
    bool addDirectory(const std::string& name);

    // Moves the entry `name` out of the private directory into the place it was
    // made in, under `prefix` and six random characters, where no later run takes
    // it for a leftover. Gives its new path, or nothing (errno says why).
    std::optional<std::string> moveOut(const std::string& name, const std::string& prefix);

    // The program about to take this process's place keeps the directory and its
    // lock: the descriptor stays open across exec, and nothing is removed here.
    // False, with errno, when the descriptor cannot be kept.
    bool keepAcrossExec();
    // Removes the directory with all it holds, never following a link. Safe to call
    // more than once.
    void remove() noexcept;
    // Leaves the directory where it is, with all it holds, and lets go of its lock:
    // a later run that makes one in the same place removes it.
    void leave() noexcept;

private:
    FileDescriptor parent_;
    FileDescriptor directory_;
    std::string name_;
    std::string path_;
    bool kept_ = false;
};

}  // namespace zr
