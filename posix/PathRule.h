#pragma once
// The way printing reaches its files: the print directory and the directories on
// the way to it, the job files and their PDFs, a job given to --render and its -o
// output, the emulator's log and its directory. It is the rule that loading and
// saving ZR.CNF keep (posix/LinkWalk.h): a symbolic link is followed only when it
// belongs to the user the program runs as or to root, judged on the link itself
// when it is used, and every directory on the way is opened once, without
// following a link, and used through its descriptor from then on. Besides:
// - a directory that is missing is made (mode 0700, whatever the umask), but never
//   where a link leads: nothing is made through a link that leads nowhere;
// - a file is written only as a new one, made exclusively in its directory, or
//   put in place by renaming a new one over the name: nothing is written through
//   a name that another file shares, and what is no regular file (a device, a
//   FIFO, a directory) is never written over.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "posix/FileDescriptor.h"

namespace zr {

// Why a path could not be reached or used: where (empty when the reason names the
// place itself: "the link /srv/p (to /root) belongs to nobody (uid 65534) and is
// not followed: ...") and why ("Permission denied").
class PathRefused : public std::runtime_error {
public:
    PathRefused(const std::string& where, const std::string& why)
        : std::runtime_error(where.empty() ? why : where + ": " + why), where_(where), why_(why) {}
    // The reason for a message that names `path` already: the place is left out
    // where it is that path.
    std::string about(const std::string& path) const { return where_ == path ? why_ : what(); }

private:
    std::string where_;
    std::string why_;
};

// An entry as the rule reached it: the directory that holds it, opened, and its
// name there; whether it is there, and what it is.
struct ReachedName {
    FileDescriptor directory;
    std::string name;
    std::string path;  // the way there as the links spell it, for messages
    bool exists = false;
    bool throughLink = false;  // not there, where a link led
    struct stat status {};
};

class PathRule {
public:
    explicit PathRule(uid_t user = ::geteuid()) : user_(user) {}

    // The directory at `path` (relative paths from the current directory), opened
    // for reading; with `make`, it and every missing one on the way are made with
    // mode 0700. Throws PathRefused.
    FileDescriptor directory(const std::string& path, bool make);

    // Where the entry at `path` is, its links followed by the rule; its directory
    // must be there. Throws PathRefused.
    ReachedName reach(const std::string& path);
    // The same for a file to be written, by a new one put in its place: refused
    // where a link leads to nothing (nothing is made through it) and where what is
    // there is no regular file (nothing is written over it).
    ReachedName reachToWrite(const std::string& path);

    // The regular file at `path`, opened for reading without waiting. Throws
    // PathRefused, also when it is no regular file.
    FileDescriptor openToRead(const std::string& path);

private:
    FileDescriptor wayTo(int from, std::string& where, const std::string& path, bool make);
    // The text of the link `name` in `directory`, once its owner passed the rule;
    // false when the entry is no link.
    bool linkText(int directory, const std::string& path, const std::string& name, std::string& text);
    void countLink(const std::string& path);

    uid_t user_;
    int linksLeft_ = 40;  // as many links in a row as the host itself follows
};

// The file made exclusively as `name` in the open directory, mode 0600; invalid,
// with errno, when that fails (EEXIST: the name is taken).
FileDescriptor createNewFile(int directory, const std::string& name);

// A new file for what will replace the entry `name` of `directory`: made beside
// it under a fresh hidden name (mode 0600), then put in place by placeOver.
struct Replacement {
    FileDescriptor file;
    std::string name;  // its name in the directory while it is being written
};
// Invalid file, with errno, when none can be made.
Replacement makeReplacement(int directory, const std::string& name);
// Renames the replacement over `name`; false, with errno, when that fails.
bool placeOver(int directory, const Replacement& replacement, const std::string& name);

}  // namespace zr
