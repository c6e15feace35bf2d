// Starts the real program in a pseudo-terminal of 80x25 and measures what a user
// of a terminal feels: CPU time while it waits for a key, bytes sent to the terminal
// for a screen and for one echoed key, time to the first frame, the reaction to
// Escape, and peak memory. Each figure is the median over repeated runs.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string output;
};

Child start(const std::string& program, const std::string& dir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    Child child;
    child.pid = forkpty(&child.fd, nullptr, nullptr, &size);
    if (child.pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("ESCDELAY");  // the program's own Escape wait
        for (char letter = 'A'; letter <= 'Z'; ++letter) unsetenv((std::string("ZR_DRIVE_") + letter).c_str());
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// What one read of the program's output gave.
struct Reading {
    std::size_t bytes = 0;
    bool found = false;          // `until` was seen
    Clock::time_point lastByte;  // when the last byte came (the start of the read when none came)
};

// Reads what the program writes until `until` is seen (or the output is quiet for
// `quiet` when until is empty), for at most `limit`.
Reading readUntil(Child& child, const std::string& until, std::chrono::milliseconds quiet,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto deadline = Clock::now() + limit;
    Reading reading;
    reading.lastByte = Clock::now();
    char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd p{child.fd, POLLIN, 0};
        int wait = static_cast<int>(until.empty() ? quiet.count() : 50);
        int r = poll(&p, 1, wait);
        if (r == 0) {
            if (until.empty()) return reading;
            continue;
        }
        ssize_t n = read(child.fd, buffer, sizeof buffer);
        if (n <= 0) return reading;
        reading.lastByte = Clock::now();
        child.output.append(buffer, static_cast<std::size_t>(n));
        reading.bytes += static_cast<std::size_t>(n);
        if (!until.empty() && child.output.find(until) != std::string::npos) {
            reading.found = true;
            return reading;
        }
    }
    return reading;
}

// Ends the benchmark when the program did not show what it should: the figures
// would measure something else.
void expect(const Reading& reading, const std::string& what) {
    if (reading.found) return;
    std::fprintf(stderr, "zrbench: the program did not show \"%s\"\n", what.c_str());
    std::exit(1);
}

void send(Child& child, const std::string& keys) {
    if (write(child.fd, keys.data(), keys.size()) < 0) std::perror("write");
}

// CPU time (user + system) the process has used, in milliseconds: from the
// scheduler's nanosecond count where the kernel keeps it, else from clock ticks.
double cpuMilliseconds(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream schedstat(proc + "/schedstat");
    unsigned long long runNanos = 0;
    if (schedstat >> runNanos) return static_cast<double>(runNanos) / 1e6;

    std::ifstream in(proc + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Peak resident memory of the running program in KiB (VmHWM). It belongs to the
// program's own image: the rusage of the child would also count the copy of this
// benchmark that the fork made before the program was started.
long peakResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Waits for the program to end, reading what it still writes; kills it after 2 s.
void finish(Child& child) {
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
            close(child.fd);
            return;
        }
        readUntil(child, "", std::chrono::milliseconds(20), std::chrono::milliseconds(20));
    }
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
    close(child.fd);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

const std::string kPromptText = "ENTER DATA DISK DRIVE LETTER";
const std::string kDefaultsText = "USING DEFAULT CONFIGURATION";
const std::string kScreenText = "XAL BRAND PC (Y/N)?";
const std::string kLeavingText = "LOADING MAIN PROGRAM";

}  // namespace

int main(int argc, char** argv) {
    const std::string program = std::filesystem::absolute(argc > 1 ? argv[1] : "build/zrconfig");
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string dir = std::filesystem::temp_directory_path() / "zrbench";
    std::filesystem::create_directories(dir);

    std::vector<double> firstFrame, screenBytes, keyBytes, idleCpu, escapeDelay, peak;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove(std::filesystem::path(dir) / "ZR.CNF");
        const auto started = Clock::now();
        Child child = start(program, dir);
        // The first frame is complete with the last byte before the output goes quiet.
        const Reading prompt = readUntil(child, kPromptText, {});
        expect(prompt, kPromptText);
        const Reading rest = readUntil(child, "", std::chrono::milliseconds(100));
        const auto framed = rest.bytes > 0 ? rest.lastByte : prompt.lastByte;
        firstFrame.push_back(std::chrono::duration<double, std::milli>(framed - started).count());

        // Waiting for a key at the drive prompt, for 5 seconds.
        const double before = cpuMilliseconds(child.pid);
        readUntil(child, "", std::chrono::milliseconds(5000), std::chrono::milliseconds(5000));
        idleCpu.push_back(cpuMilliseconds(child.pid) - before);

        // The configuration screen, counted from the end of the defaults message
        // (no ZR.CNF in the directory) to the end of the screen.
        send(child, "a");
        child.output.clear();
        expect(readUntil(child, kDefaultsText, {}), kDefaultsText);
        child.output.clear();
        const Reading screen = readUntil(child, kScreenText, {});
        expect(screen, kScreenText);
        const Reading screenRest = readUntil(child, "", std::chrono::milliseconds(300));
        screenBytes.push_back(static_cast<double>(screen.bytes + screenRest.bytes));

        // One key echoed in printer-code field 1.
        send(child, "2");
        keyBytes.push_back(static_cast<double>(readUntil(child, "", std::chrono::milliseconds(300)).bytes));
        long peakKiB = peakResidentKiB(child.pid);

        // Escape: the screen is left and the run ends (no ZR.EXE in the directory).
        const auto escaped = Clock::now();
        send(child, "\x1b");
        const Reading leaving = readUntil(child, kLeavingText, {});
        expect(leaving, kLeavingText);
        escapeDelay.push_back(std::chrono::duration<double, std::milli>(leaving.lastByte - escaped).count());
        peakKiB = std::max(peakKiB, peakResidentKiB(child.pid));
        peak.push_back(static_cast<double>(peakKiB));
        finish(child);
    }

    std::printf("runs: %d (medians)\n", runs);
    std::printf("first frame of the drive prompt: %.1f ms\n", median(firstFrame));
    std::printf("CPU time while waiting 5 s for a key: %.2f ms\n", median(idleCpu));
    std::printf("bytes to draw the configuration screen: %.0f\n", median(screenBytes));
    std::printf("bytes for one echoed key: %.0f\n", median(keyBytes));
    std::printf("Escape to reaction: %.1f ms\n", median(escapeDelay));
    std::printf("peak resident memory: %.0f KiB\n", median(peak));
    return 0;
}
