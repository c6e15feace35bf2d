#include "platform/posix/SupervisedChild.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/FileDescriptor.h"

namespace zr {

namespace {

// How long one wait for a signal lasts before the child is looked at again.
constexpr std::chrono::milliseconds kLookAgain{1000};

std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

class Attributes {
public:
    Attributes() {
        ::posix_spawnattr_init(&attributes_);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigdefault(&attributes_, &all);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setpgroup(&attributes_, 0);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    }
    ~Attributes() { ::posix_spawnattr_destroy(&attributes_); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

class Actions {
public:
    Actions(int output, int keep, int keepCopy) {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions_, output, STDERR_FILENO);
        // The copy is open across exec; it goes back to the number of the original.
        if (keepCopy >= 0) {
            ::posix_spawn_file_actions_adddup2(&actions_, keepCopy, keep);
            ::posix_spawn_file_actions_addclose(&actions_, keepCopy);
        }
    }
    ~Actions() { ::posix_spawn_file_actions_destroy(&actions_); }
    Actions(const Actions&) = delete;
    Actions& operator=(const Actions&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

ChildStart startChild(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, int output, int keep) {
    // A copy without close-on-exec: dup2 onto the original's number in the child
    // then leaves that number open across exec (and this process's own stays as it
    // is, closed in every other program it starts).
    FileDescriptor keepCopy(keep >= 0 ? ::fcntl(keep, F_DUPFD, 3) : -1);
    if (keep >= 0 && !keepCopy.valid()) return {.failure = std::string("cannot start ") + path + ": " + std::strerror(errno)};
    const Attributes attributes;
    const Actions actions(output, keep, keepCopy.get());
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), envp.data());
    if (error != 0) return {.failure = "cannot start " + path + ": " + std::strerror(error)};
    return {.pid = pid};
}

ChildEnd superviseChild(pid_t pid, HeldSignals& signals, std::chrono::milliseconds grace) {
    using Clock = std::chrono::steady_clock;
    ChildEnd end;
    std::optional<Clock::time_point> deadline;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFSIGNALED(status))
                end.signal = WTERMSIG(status);
            else
                end.status = WEXITSTATUS(status);
            return end;
        }
        if (done < 0 && errno != EINTR) return end;  // not this process's child (any more)
        std::chrono::milliseconds within = kLookAgain;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                deadline.reset();
                continue;
            }
            within = std::min(within, left);
        }
        const int signal = signals.wait(within);
        if (signal == 0 || !signals.ends(signal)) continue;
        if (end.received == 0) {
            // The first: the child is asked to close, as its window's close button
            // would.
            end.received = signal;
            ::kill(pid, SIGTERM);
            deadline = Clock::now() + grace;
        } else {
            ::kill(pid, SIGKILL);
        }
    }
}

}  // namespace zr
