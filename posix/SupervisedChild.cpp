#include "posix/SupervisedChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/FileDescriptor.h"
#include "posix/SpawnSettings.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

// How long one wait for a signal lasts before the child is looked at again, and
// how often the caller's work is done meanwhile.
constexpr std::chrono::milliseconds kLookAgain{1000};
constexpr std::chrono::milliseconds kWorkAgain{250};

}  // namespace

ChildStart startChild(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, int output, int keep) {
    // A copy without close-on-exec: dup2 onto the original's number in the child
    // then leaves that number open across exec (and this process's own stays as it
    // is, closed in every other program it starts).
    FileDescriptor keepCopy(keep >= 0 ? ::fcntl(keep, F_DUPFD, 3) : -1);
    if (keep >= 0 && !keepCopy.valid()) return {.failure = std::string("cannot start ") + path + ": " + std::strerror(errno)};
    const SpawnAttributes attributes(/*ownProcessGroup=*/true);
    SpawnFileActions actions(output);
    // The copy is open across exec; it goes back to the number of the original.
    if (keepCopy.valid()) actions.keepAs(keepCopy.get(), keep);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), envp.data());
    if (error != 0) return {.failure = "cannot start " + path + ": " + std::strerror(error)};
    return {.pid = pid};
}

ChildEnd superviseChild(pid_t pid, HeldSignals& signals, std::chrono::milliseconds grace,
                        const std::function<void()>& meanwhile) {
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
        if (meanwhile) meanwhile();
        std::chrono::milliseconds within = meanwhile ? kWorkAgain : kLookAgain;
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
