#pragma once
// How this program starts a child with posix_spawn: every signal at its default
// action and none blocked, whatever this process set for its terminal; standard
// input from /dev/null; standard output and error into one descriptor.
#include <spawn.h>

#include <string>
#include <vector>

namespace zr {

class SpawnAttributes {
public:
    // ownProcessGroup: the child leads a process group of its own, so that a
    // signal from the terminal reaches this program only.
    explicit SpawnAttributes(bool ownProcessGroup);
    ~SpawnAttributes();
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

class SpawnFileActions {
public:
    explicit SpawnFileActions(int output);
    ~SpawnFileActions();
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    // The descriptor copy (open across exec) becomes number in the child.
    void keepAs(int copy, int number);
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// argv or envp for posix_spawn: the texts' pointers and a null one.
std::vector<char*> pointersTo(const std::vector<std::string>& texts);

}  // namespace zr
