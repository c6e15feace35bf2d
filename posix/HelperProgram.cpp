/*
 * Finds the programs and files installed with this one, and runs a helper while capturing its
 * output. runPackageHelper leads the way: it takes the running program's directory, looks for the
 * helper there and in the library directory, has the real path checked, and passes that path to
 * runHelper. There the signals are held before the helper starts, its output is read to the end of
 * the pipe, and only then is it waited for. Failures before the start come back as text in the
 * result.
 */
#include "posix/HelperProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/FileDescriptor.h"
#include "posix/HeldSignals.h"
#include "posix/PrivatePlace.h"
#include "posix/SpawnSettings.h"

extern char** environ;

ZR_PLACEMENT(commands);

namespace zr {

namespace {

// The test for a regular file matters because a directory may carry execute permission too.
bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Reads the pipe to its end; keeps the first kMostHelperOutput bytes. A signal
// that would end this process ends the helper at once instead (it is passed on to
// it) and is noted in `received`; the pipe is read on to its end all the same.
std::string readAll(int fd, pid_t helper, const HeldSignals& held, int& received) {
    // A signalfd delivers only signals that are blocked, which the caller's HeldSignals sees to.
    // If it cannot be made, the pipe alone is polled and signals stay pending until the release.
    const FileDescriptor signals(::signalfd(-1, &held.ending(), SFD_CLOEXEC | SFD_NONBLOCK));
    std::string text;
    char buffer[4096];
    for (;;) {
        pollfd watched[2] = {{.fd = fd, .events = POLLIN, .revents = 0}, {.fd = signals.get(), .events = POLLIN, .revents = 0}};
        if (::poll(watched, signals.valid() ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            return text;
        }
        signalfd_siginfo info {};
        if (signals.valid() && (watched[1].revents & POLLIN) != 0 &&
            ::read(signals.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            // The first signal is the one reported, though later ones are passed on to the helper
            // as well.
            if (received == 0) received = static_cast<int>(info.ssi_signo);
            ::kill(helper, static_cast<int>(info.ssi_signo));
            // Back to poll, because the pipe may have nothing to read and a read now could block
            // while further signals wait.
            continue;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return text;
        // Output past the limit is read and dropped, so the helper does not stall on a full pipe.
        // With 1000 bytes of room, a read of 4096 adds 1000 and later ones add none.
        const std::size_t room = kMostHelperOutput - std::min(kMostHelperOutput, text.size());
        text.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // A last line without a newline still counts, while a final newline adds no empty line:
        // "a\n\nb\n" gives "a", "" and "b".
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<std::string> findHelper(const std::string& name, const std::string& programDirectory) {
    // The program's own directory comes first, so a helper lying beside it wins over an installed
    // one.
    for (const std::string& candidate : {programDirectory + "/" + name, programDirectory + "/../lib/zrconfig/" + name})
        if (isExecutableFile(candidate)) return candidate;
    return std::nullopt;
}

std::optional<std::string> findPackageFile(const std::string& name, const std::string& programDirectory) {
    for (const std::string& candidate : {programDirectory + "/" + name, programDirectory + "/../lib/zrconfig/" + name}) {
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return candidate;
    }
    return std::nullopt;
}

UsableFile usablePackageFile(const std::string& name, const std::string& found) {
    const std::size_t slash = found.rfind('/');
    const std::string where = slash == std::string::npos ? "." : found.substr(0, slash);
    // Links are resolved first, so the check and the later use concern the same real path and not
    // a link to it.
    const std::optional<std::string> plain = realPathOf(found);
    if (!plain) return {.failure = name + " in " + where + " cannot be looked at: " + std::strerror(errno)};
    if (const std::string problem = packageFileProblem(*plain); !problem.empty())
        return {.failure = name + " in " + where + " is not used: " + problem};
    return {.path = *plain};
}

std::optional<std::string> runningProgramDirectory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error and adds no null byte. A result that fills the
    // buffer may be cut, so it counts as unknown.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return std::nullopt;
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    // For a program directly under the root, such as "/tool", the part before the slash is empty,
    // so the root is given as "/".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The first of the arguments is the helper's own name, as argv[0]; runPackageHelper puts it there.
// An exit status other than zero still leaves `ran` true.
HelperRun runHelper(const std::string& path, const std::vector<std::string>& arguments) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {.failure = std::string("cannot make a pipe: ") + std::strerror(errno)};
    FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);

    std::vector<char*> argv = pointersTo(arguments);
    // From before the start: a signal meanwhile waits for the helper to be there.
    HeldSignals held;
    const SpawnAttributes attributes(/*ownProcessGroup=*/false);
    const SpawnFileActions actions(writing.get());
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), environ);
    // This process's writing end must go before the reading starts, or the pipe would never come
    // to its end.
    writing.reset();
    if (error != 0) return {.failure = "cannot start " + path + ": " + std::strerror(error)};

    HelperRun run{.ran = true};
    run.lines = linesOf(readAll(reading.get(), pid, held, run.signalReceived));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            // No status could be had from waitpid; 128 stands for that, without a signal number
            // added.
            run.status = 128;
            return run;
        }
    }
    // As in a shell, an exit with 3 gives 3 and a death by SIGTERM (15) gives 143.
    run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    // What came after the helper's end is this process's own to take up.
    if (const int late = held.release(); run.signalReceived == 0) run.signalReceived = late;
    // The name is looked up after the release, so that it also covers a signal that arrived once
    // the output had ended.
    if (run.signalReceived != 0) run.signalName = signalName(run.signalReceived);
    return run;
}

HelperRun runPackageHelper(const std::string& name, const std::vector<std::string>& arguments) {
    const std::optional<std::string> directory = runningProgramDirectory();
    if (!directory) return {.failure = "cannot tell where this program is installed, so " + name + " is not found"};
    const std::optional<std::string> helper = findHelper(name, *directory);
    if (!helper)
        return {.failure = name + " is not installed: not in " + *directory + " nor in " + *directory +
                           "/../lib/zrconfig"};
    // The file found is checked before it is run; a refused one ends the call here, without trying
    // the other directory.
    const UsableFile usable = usablePackageFile(name, *helper);
    if (usable.path.empty()) return {.failure = usable.failure};
    std::vector<std::string> argv{name};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runHelper(usable.path, argv);
}

}  // namespace zr
