// Started without a terminal, the utility says so on one line of standard error
// and ends with status 1, writing nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

std::string drain(int fd) {
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// Runs the program with standard input from /dev/null (or a terminal-less file) and
// both outputs into pipes.
Ran runWithoutTerminal() {
    const char* binary = std::getenv("ZRCONFIG_BINARY");
    int out[2], err[2];
    if (!binary || pipe(out) != 0 || pipe(err) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        setsid();  // no controlling terminal either
        execl(binary, binary, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Ran ran;
    ran.out = drain(out[0]);
    ran.err = drain(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

TEST(NoTerminal, OneLineOnStandardErrorAndStatus1) {
    const Ran ran = runWithoutTerminal();
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "");
    ASSERT_FALSE(ran.err.empty());
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;  // exactly one line
    EXPECT_EQ(ran.err.rfind("zrconfig: ", 0), 0u) << ran.err;
}

}  // namespace
