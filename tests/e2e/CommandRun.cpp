#include "tests/e2e/CommandRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace zr::e2e {

namespace {

// Whether the entry NAME=VALUE sets one of the settings the call gives.
bool givenByCall(const char* entry, const CommandCall& call) {
    const char* equals = std::strchr(entry, '=');
    return equals && call.environment.count(std::string(entry, equals)) > 0;
}

std::vector<std::string> environmentFor(const CommandCall& call) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "ZR_DRIVE_", 9) != 0 && !givenByCall(*entry, call)) entries.emplace_back(*entry);
    for (const auto& [name, value] : call.environment) entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes to their ends, whichever the program fills first.
void collect(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* texts[2] = {&out, &err};
    int open = (outFd >= 0) + 1;
    if (outFd < 0) fds[0].fd = -1;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

Ran runZrconfig(const CommandCall& call) {
    const char* binary = std::getenv("ZRCONFIG_BINARY");
    if (!binary) return {};
    std::vector<std::string> argumentTexts{binary};
    argumentTexts.insert(argumentTexts.end(), call.arguments.begin(), call.arguments.end());
    std::vector<std::string> environmentTexts = environmentFor(call);
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(environmentTexts);

    const bool collectOut = call.standardOutput.empty();
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if ((collectOut && ::pipe(out) != 0) || ::pipe(err) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        const int output = collectOut ? out[1] : ::open(call.standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || output < 0) ::_exit(126);
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(err[1], 2);
        ::setsid();  // no controlling terminal
        if (call.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(call.fileSizeLimit), static_cast<rlim_t>(call.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (!call.directory.empty() && ::chdir(call.directory.c_str()) != 0) ::_exit(126);
        ::execve(binary, argv.data(), envp.data());
        ::_exit(127);
    }
    if (collectOut) ::close(out[1]);
    ::close(err[1]);
    if (call.meanwhile) call.meanwhile(pid);
    Ran result;
    collect(collectOut ? out[0] : -1, err[0], result.out, result.err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace zr::e2e
