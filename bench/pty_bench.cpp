// Starts the real program in a pseudo-terminal of 80x25 and measures what a user
// of a terminal feels: CPU time while it waits for a key, bytes and write calls sent
// to the terminal for the first frame, a screen and one echoed key, time to the
// first frame, the reaction to Escape, and peak memory. Each figure is the median over repeated runs.
#include <signal.h>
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

#include "tests/e2e/PtyProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
using zr::e2e::PtyProgram;
using namespace std::chrono_literals;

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

// The write calls the process has made so far (syscw of /proc/<pid>/io).
double writeCalls(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/io");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("syscw:", 0) == 0) return std::stod(line.substr(6));
    return 0;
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

// Ends the benchmark when the program did not show what it should: the figures
// would measure something else.
void expect(PtyProgram& program, const std::string& text, std::size_t from) {
    if (program.waitForOutput(text, from)) return;
    std::fprintf(stderr, "zrbench: the program did not show \"%s\"\n", text.c_str());
    std::exit(1);
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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
    const std::string binary = std::filesystem::absolute(argc > 1 ? argv[1] : "build/zrconfig");
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zrbench";
    std::filesystem::create_directories(dir);

    std::vector<double> firstFrame, firstFrameBytes, firstFrameWrites, screenBytes, screenWrites, keyBytes, keyWrites,
        idleCpu, escapeDelay, peak;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove(dir / "ZR.CNF");
        PtyProgram program({.binary = binary, .directory = dir});
        const auto started = Clock::now();
        if (!program.start()) {
            std::fprintf(stderr, "zrbench: cannot start %s\n", binary.c_str());
            return 1;
        }
        // The first frame is complete with the last byte before the output goes quiet.
        expect(program, kPromptText, 0);
        program.waitForQuiet(100ms);
        firstFrame.push_back(milliseconds(program.lastOutputAt() - started));
        firstFrameBytes.push_back(static_cast<double>(program.output().size()));
        // Everything the program wrote so far is its first frame.
        firstFrameWrites.push_back(writeCalls(program.pid()));

        // Waiting for a key at the drive prompt, for 5 seconds.
        const double before = cpuMilliseconds(program.pid());
        program.waitForQuiet(5000ms, 5000ms);
        idleCpu.push_back(cpuMilliseconds(program.pid()) - before);

        // The configuration screen, counted from the end of the defaults message
        // (no ZR.CNF in the directory) to the end of the screen.
        std::size_t mark = program.output().size();
        program.type("a");
        expect(program, kDefaultsText, mark);
        mark = program.output().find(kDefaultsText, mark) + kDefaultsText.size();
        // The defaults message is on the terminal while its pause lasts.
        const double writesBeforeScreen = writeCalls(program.pid());
        expect(program, kScreenText, mark);
        program.waitForQuiet(300ms);
        screenBytes.push_back(static_cast<double>(program.output().size() - mark));
        screenWrites.push_back(writeCalls(program.pid()) - writesBeforeScreen);

        // One key echoed in printer-code field 1.
        const double writesBeforeKey = writeCalls(program.pid());
        program.type("2");
        keyBytes.push_back(static_cast<double>(program.waitForQuiet(300ms)));
        keyWrites.push_back(writeCalls(program.pid()) - writesBeforeKey);
        long peakKiB = peakResidentKiB(program.pid());

        // Escape: the screen is left and the run ends (no ZR.EXE in the directory).
        mark = program.output().size();
        const auto escaped = Clock::now();
        program.type("\x1b");
        expect(program, kLeavingText, mark);
        escapeDelay.push_back(milliseconds(program.lastOutputAt() - escaped));
        peakKiB = std::max(peakKiB, peakResidentKiB(program.pid()));
        peak.push_back(static_cast<double>(peakKiB));
        if (!program.waitForEnd(2000ms)) program.signal(SIGKILL);
    }

    std::printf("runs: %d (medians)\n", runs);
    std::printf("first frame of the drive prompt: %.1f ms\n", median(firstFrame));
    std::printf("first frame of the drive prompt: %.0f bytes in %.0f write calls\n", median(firstFrameBytes),
                median(firstFrameWrites));
    std::printf("CPU time while waiting 5 s for a key: %.2f ms\n", median(idleCpu));
    std::printf("bytes to draw the configuration screen: %.0f\n", median(screenBytes));
    std::printf("write calls to draw the configuration screen: %.0f\n", median(screenWrites));
    std::printf("bytes for one echoed key: %.0f\n", median(keyBytes));
    std::printf("write calls for one echoed key: %.0f\n", median(keyWrites));
    std::printf("Escape to reaction: %.1f ms\n", median(escapeDelay));
    std::printf("peak resident memory: %.0f KiB\n", median(peak));
    return 0;
}
