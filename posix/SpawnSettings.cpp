/*
 * Builds the attributes, file actions and pointer arrays that posix_spawn takes; the two classes
 * release their objects on destruction, so they must outlive the spawn call.
 */
#include "posix/SpawnSettings.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

ZR_PLACEMENT(after_screen);

namespace zr {

SpawnAttributes::SpawnAttributes(bool ownProcessGroup) {
    ::posix_spawnattr_init(&attributes_);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (ownProcessGroup) {
        ::posix_spawnattr_setpgroup(&attributes_, 0);
        // Without this flag the group set above is ignored; its 0 makes the child's own process id
        // the group's id.
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    ::posix_spawnattr_setflags(&attributes_, flags);
}

SpawnAttributes::~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }

// The actions run in the order added, so output must not be descriptor 0, which the open replaces
// first.
SpawnFileActions::SpawnFileActions(int output) {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions_, output, STDERR_FILENO);
}

SpawnFileActions::~SpawnFileActions() { ::posix_spawn_file_actions_destroy(&actions_); }

// The two numbers must differ, or the close would undo the copy.
void SpawnFileActions::keepAs(int copy, int number) {
    ::posix_spawn_file_actions_adddup2(&actions_, copy, number);
    ::posix_spawn_file_actions_addclose(&actions_, copy);
}

std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers lead into the strings themselves, so texts must stay alive and unchanged while
    // they are used.
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace zr
