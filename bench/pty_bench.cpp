// Starts the real program in a pseudo-terminal of 80x25 and measures what a user
// of a terminal feels: CPU time while it waits for a key, bytes and write calls sent
// to the terminal for the first frame, a screen, one echoed key, Enter after a
// code, the final frame after Escape and the whole session, time to the first
// frame, the reaction to Escape, and peak memory (at the drive prompt and over the
// session). Each figure is the median over repeated runs, beside that of a bare
// curses program through the same session (bare_curses.cpp).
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
const std::string kEndLineText = "left without saving";

// The figures of one program over the runs of the session.
struct Figures {
    std::vector<double> firstFrame, firstFrameBytes, firstFrameWrites, promptPeak, idleCpu, screenBytes, screenWrites,
        keyBytes, keyWrites, enterBytes, enterWrites, finalBytes, finalWrites, sessionBytes, endLineBytes, escapeDelay,
        peak;
};

// One run of the session: the drive prompt, "a" (no ZR.CNF: the defaults), the
// configuration screen, "2" and Enter in the first field, then Escape.
bool runSession(const std::string& binary, const std::filesystem::path& dir, Figures& f) {
    std::filesystem::remove(dir / "ZR.CNF");
    PtyProgram program({.binary = binary, .directory = dir});
    const auto started = Clock::now();
    if (!program.start()) {
        std::fprintf(stderr, "zrbench: cannot start %s\n", binary.c_str());
        return false;
    }
    // The first frame is complete with the last byte before the output goes quiet.
    expect(program, kPromptText, 0);
    program.waitForQuiet(100ms);
    f.firstFrame.push_back(milliseconds(program.lastOutputAt() - started));
    f.firstFrameBytes.push_back(static_cast<double>(program.output().size()));
    // Everything the program wrote so far is its first frame.
    f.firstFrameWrites.push_back(static_cast<double>(program.writeCalls()));
    f.promptPeak.push_back(static_cast<double>(peakResidentKiB(program.pid())));

    // Waiting for a key at the drive prompt, for 5 seconds.
    const double before = cpuMilliseconds(program.pid());
    program.waitForQuiet(5000ms, 5000ms);
    f.idleCpu.push_back(cpuMilliseconds(program.pid()) - before);

    // The configuration screen, counted from the end of the defaults message
    // (no ZR.CNF in the directory) to the end of the screen.
    std::size_t mark = program.output().size();
    program.type("a");
    expect(program, kDefaultsText, mark);
    mark = program.output().find(kDefaultsText, mark) + kDefaultsText.size();
    // The defaults message is on the terminal while its pause lasts.
    const double writesBeforeScreen = static_cast<double>(program.writeCalls());
    expect(program, kScreenText, mark);
    program.waitForQuiet(300ms);
    f.screenBytes.push_back(static_cast<double>(program.output().size() - mark));
    f.screenWrites.push_back(static_cast<double>(program.writeCalls()) - writesBeforeScreen);

    // One key echoed in printer-code field 1, then Enter: the code shown again and
    // the next field blanked.
    double writes = static_cast<double>(program.writeCalls());
    program.type("2");
    f.keyBytes.push_back(static_cast<double>(program.waitForQuiet(300ms)));
    f.keyWrites.push_back(static_cast<double>(program.writeCalls()) - writes);
    writes = static_cast<double>(program.writeCalls());
    program.type("\r");
    f.enterBytes.push_back(static_cast<double>(program.waitForQuiet(300ms)));
    f.enterWrites.push_back(static_cast<double>(program.writeCalls()) - writes);
    long peakKiB = peakResidentKiB(program.pid());

    // Escape: the screen is left and the run ends (no ZR.EXE in the directory).
    // Everything after it, to the end of the program, is the final frame.
    mark = program.output().size();
    writes = static_cast<double>(program.writeCalls());
    const auto escaped = Clock::now();
    program.type("\x1b");
    expect(program, kLeavingText, mark);
    f.escapeDelay.push_back(milliseconds(program.lastOutputAt() - escaped));
    peakKiB = std::max(peakKiB, peakResidentKiB(program.pid()));
    program.waitForQuiet(300ms);
    if (!program.waitForEnd(2000ms)) program.signal(SIGKILL);
    // Both programs end with one line on standard error, which is no part of the
    // screen: the frame and the session are counted without it, the line apart.
    const std::string& output = program.output();
    const std::string endLineStart = std::filesystem::path(binary).filename().string() + ": " + kEndLineText;
    const std::size_t endLine = std::min(output.rfind(endLineStart), output.size());
    f.finalBytes.push_back(static_cast<double>(endLine - mark));
    f.finalWrites.push_back(static_cast<double>(program.writeCalls()) - writes - 1);
    f.sessionBytes.push_back(static_cast<double>(endLine));
    f.endLineBytes.push_back(static_cast<double>(output.size() - endLine));
    f.peak.push_back(static_cast<double>(peakKiB));
    return true;
}

void report(const char* name, const std::vector<double>& ours, const std::vector<double>& bare, const char* format) {
    std::printf("%-56s ", name);
    std::printf(format, median(ours));
    if (!bare.empty()) {
        std::printf("   bare: ");
        std::printf(format, median(bare));
        if (median(bare) > 0) std::printf("   (%.2fx)", median(ours) / median(bare));
    }
    std::printf("\n");
}

}  // namespace

// zrbench [PROGRAM [RUNS [BARE]]]: PROGRAM (build/zrconfig) and, where there is one,
// the bare curses program BARE (bare_curses beside zrbench) through the same
// session, RUNS times each (5).
int main(int argc, char** argv) {
    const std::string binary = std::filesystem::absolute(argc > 1 ? argv[1] : "build/zrconfig");
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::filesystem::path bare =
        argc > 3 ? std::filesystem::absolute(argv[3])
                 : std::filesystem::absolute(std::filesystem::path(argv[0]).parent_path() / "bare_curses");
    // The sessions' drive directory, a fresh one of this run's own, removed at the end.
    std::string pattern = (std::filesystem::temp_directory_path() / "zrbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("zrbench: mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = pattern;

    Figures ours;
    Figures yardstick;
    const bool withBare = std::filesystem::exists(bare);
    bool measured = true;
    for (int run = 0; run < runs && measured; ++run) {
        measured = runSession(binary, dir, ours) && (!withBare || runSession(bare, dir, yardstick));
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (!measured) return 1;

    std::printf("runs: %d (medians)%s\n", runs, withBare ? "; beside each figure the bare curses program's" : "");
    const Figures& b = yardstick;
    report("first frame of the drive prompt (ms)", ours.firstFrame, b.firstFrame, "%.1f");
    report("first frame of the drive prompt (bytes)", ours.firstFrameBytes, b.firstFrameBytes, "%.0f");
    report("first frame of the drive prompt (write calls)", ours.firstFrameWrites, b.firstFrameWrites, "%.0f");
    report("peak resident memory at the drive prompt (KiB)", ours.promptPeak, b.promptPeak, "%.0f");
    report("CPU time while waiting 5 s for a key (ms)", ours.idleCpu, b.idleCpu, "%.2f");
    report("the configuration screen (bytes)", ours.screenBytes, b.screenBytes, "%.0f");
    report("the configuration screen (write calls)", ours.screenWrites, b.screenWrites, "%.0f");
    report("one echoed key (bytes)", ours.keyBytes, b.keyBytes, "%.0f");
    report("one echoed key (write calls)", ours.keyWrites, b.keyWrites, "%.0f");
    report("Enter after a code (bytes)", ours.enterBytes, b.enterBytes, "%.0f");
    report("Enter after a code (write calls)", ours.enterWrites, b.enterWrites, "%.0f");
    report("final frame after Escape, with the hand-back (bytes)", ours.finalBytes, b.finalBytes, "%.0f");
    report("final frame after Escape, with the hand-back (write calls)", ours.finalWrites, b.finalWrites, "%.0f");
    report("Escape to reaction (ms)", ours.escapeDelay, b.escapeDelay, "%.1f");
    report("the whole session on the terminal (bytes)", ours.sessionBytes, b.sessionBytes, "%.0f");
    report("the line on standard error at the end (bytes)", ours.endLineBytes, b.endLineBytes, "%.0f");
    report("peak resident memory (KiB)", ours.peak, b.peak, "%.0f");
    return 0;
}
