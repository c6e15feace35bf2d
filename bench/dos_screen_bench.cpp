// A DOS ZR.EXE in the terminal, measured as its user feels it: the benchmark's own
// DOS program CHECKREG.EXE (bench/checkreg.asm, a page of a check register) runs as
// ZR.EXE in the real DOSBox headless, the utility in an 80x25 pseudo-terminal.
// - key to screen: a key typed until its echo (one cell) has reached the terminal,
//   over many keys: the median and the 90th percentile, for a program that asks
//   for its next key at once (the mirror compares then) and for one that is busy
//   meanwhile (the mirror's tick finds the echo);
// - a full new page: the key until the last byte of the page reached the terminal;
// - the bytes and write calls of one echo;
// - idle CPU of the whole DOS session (the utility and DOSBox) over 10 s while the
//   program waits for a key, beside DOSBox's own running the same program without
//   the mirror (headless, nothing else).
// Each figure is the median of the runs.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/ProcessTree.h"
#include "tests/e2e/PtyProgram.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zr::e2e::PtyProgram;
using namespace std::chrono_literals;

// DOSBox as the user's would run: cycles=auto (cycles=max would burn a core).
constexpr const char* kDosBoxConfig =
    "[sdl]\nfullresolution=640x480\n[cpu]\ncycles=auto\n[mixer]\nnosound=true\n[midi]\nmpu401=none\n"
    "mididevice=none\n[sblaster]\nsbtype=none\noplmode=none\n[speaker]\npcspeaker=false\n[dos]\n"
    "keyboardlayout=none\n";

const std::string kFirstPage = "carried forward to page 2";
const std::string kLightShade = "\xe2\x96\x91";  // the echo cell's two shades, as UTF-8
const std::string kDarkShade = "\xe2\x96\x93";

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

double cpuMilliseconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long runNanos = 0;
    return schedstat >> runNanos ? static_cast<double>(runNanos) / 1e6 : 0;
}

double cpuOfTree(pid_t pid) {
    double total = cpuMilliseconds(pid);
    for (pid_t child : zr::e2e::childrenOf(pid)) total += cpuOfTree(child);
    return total;
}

// Per cent of one core used by the process and its children over the time.
double idlePercent(pid_t pid, std::chrono::seconds over) {
    const double before = cpuOfTree(pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(over);
    return 100.0 * (cpuOfTree(pid) - before) / milliseconds(Clock::now() - start);
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "zrdosbench: %s\n", what.c_str());
    std::exit(1);
}

struct Figures {
    std::vector<double> keyToScreen, busyKeyToScreen, page, pageBytes, pageWrites, echoBytes, echoWrites, idle, bare;
};

struct Scratch {
    fs::path root;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "zrdosbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("mkdtemp failed");
        root = pattern;
        for (const char* directory : {"home", "tmp", "state", "print", "c"}) fs::create_directories(root / directory);
        std::ofstream(root / "dosbox.conf") << kDosBoxConfig;
    }
    ~Scratch() { fs::remove_all(root); }
};

void session(const std::string& zrconfig, const fs::path& program, const Scratch& scratch, Figures& f) {
    fs::copy_file(program, scratch.root / "c" / "ZR.EXE", fs::copy_options::overwrite_existing);
    PtyProgram run({.binary = zrconfig,
                    .directory = scratch.root / "c",
                    .environment = {{"ZR_DOS_EMULATOR", "dosbox -conf " + (scratch.root / "dosbox.conf").string()},
                                    {"HOME", (scratch.root / "home").string()},
                                    {"TMPDIR", (scratch.root / "tmp").string()},
                                    {"XDG_RUNTIME_DIR", ""},
                                    {"XDG_STATE_HOME", (scratch.root / "state").string()},
                                    {"ZR_PRINT_DIR", (scratch.root / "print").string()}}});
    ::unsetenv("DISPLAY");
    ::unsetenv("ZR_DOS_SCREEN");
    if (!run.start()) fail("cannot start " + zrconfig);
    if (!run.waitForOutput("ENTER DATA DISK DRIVE LETTER")) fail("no drive prompt");
    run.waitUntilReading();
    run.type("b");
    if (!run.waitForOutput("XAL BRAND PC")) fail("no configuration screen");
    run.waitUntilReading();
    run.type("\x1b");
    if (!run.waitForOutput(kFirstPage, 0, 30000ms)) fail("the DOS program's page did not come");
    run.waitForQuiet(500ms);

    f.idle.push_back(idlePercent(run.pid(), 10s));

    bool dark = false;
    unsigned phase = 12345;
    for (int key = 0; key < 80; ++key) {
        const bool busy = key % 2 == 1;
        // A pause of 0 to 55 ms first, so that the keys fall on every moment of the
        // mirror's tick (18.2 a second).
        phase = phase * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::milliseconds((phase >> 16) % 56));
        const std::size_t mark = run.output().size();
        const long writes = run.writeCalls();
        dark = !dark;
        const auto typed = Clock::now();
        run.type(busy ? "y" : "x");
        if (!run.waitForOutput(dark ? kDarkShade : kLightShade, mark)) fail("no echo");
        (busy ? f.busyKeyToScreen : f.keyToScreen).push_back(milliseconds(Clock::now() - typed));
        run.waitForQuiet(busy ? 300ms : 150ms);
        f.echoBytes.push_back(static_cast<double>(run.output().size() - mark));
        f.echoWrites.push_back(static_cast<double>(run.writeCalls() - writes));
    }
    for (int page = 0; page < 10; ++page) {
        phase = phase * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::milliseconds((phase >> 16) % 56));
        const std::size_t mark = run.output().size();
        const long writes = run.writeCalls();
        const auto typed = Clock::now();
        run.type("p");
        if (!run.waitForOutput(page % 2 == 0 ? "END OF MARCH" : "carried forward", mark)) fail("no new page");
        run.waitForQuiet(300ms);
        f.page.push_back(milliseconds(run.lastOutputAt() - typed));
        f.pageBytes.push_back(static_cast<double>(run.output().size() - mark));
        f.pageWrites.push_back(static_cast<double>(run.writeCalls() - writes));
    }
    run.type("q");
    if (!run.waitForEnd(30000ms)) fail("the session did not end");
}

// DOSBox alone, headless, running the program without the mirror: its own idle CPU.
double bareDosBox(const fs::path& program, const Scratch& scratch) {
    fs::copy_file(program, scratch.root / "c" / "CHECKREG.EXE", fs::copy_options::overwrite_existing);
    const fs::path conf = scratch.root / "bare.conf";
    std::ofstream(conf) << kDosBoxConfig << "[autoexec]\nmount c \"" << (scratch.root / "c").string()
                        << "\"\nc:\nCHECKREG.EXE\nexit\n";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", (scratch.root / "home").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execlp("dosbox", "dosbox", "-conf", conf.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(3s);  // started and waiting for a key
    const double percent = idlePercent(pid, 10s);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return percent;
}

}  // namespace

// zrdosbench [ZRCONFIG [CHECKREG.EXE [RUNS]]]
int main(int argc, char** argv) {
    const std::string zrconfig = fs::absolute(argc > 1 ? argv[1] : "build/zrconfig");
    const fs::path program = fs::absolute(argc > 2 ? argv[2] : "build/bench/CHECKREG.EXE");
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    Figures f;
    for (int run = 0; run < runs; ++run) {
        const Scratch scratch;
        session(zrconfig, program, scratch, f);
        f.bare.push_back(bareDosBox(program, scratch));
    }
    std::printf("runs: %d; %zu keys, %zu pages\n", runs, f.keyToScreen.size() + f.busyKeyToScreen.size(),
                f.page.size());
    std::printf("%-60s %.1f / %.1f\n", "key to screen, median / 90th percentile (ms)", quantile(f.keyToScreen, 0.5),
                quantile(f.keyToScreen, 0.9));
    std::printf("%-60s %.1f / %.1f\n", "... the program busy after the key (ms)", quantile(f.busyKeyToScreen, 0.5),
                quantile(f.busyKeyToScreen, 0.9));
    std::printf("%-60s %.1f / %.1f\n", "full new 80x25 page, median / 90th percentile (ms)", quantile(f.page, 0.5),
                quantile(f.page, 0.9));
    std::printf("%-60s %.0f\n", "a full new page on the terminal (bytes)", quantile(f.pageBytes, 0.5));
    std::printf("%-60s %.0f\n", "write calls for a full new page (one to the channel)", quantile(f.pageWrites, 0.5));
    std::printf("%-60s %.0f\n", "one echo on the terminal (bytes)", quantile(f.echoBytes, 0.5));
    std::printf("%-60s %.0f\n", "write calls for one key (to the channel and the terminal)", quantile(f.echoWrites, 0.5));
    std::printf("%-60s %.2f\n", "idle CPU of the DOS session (% of a core)", quantile(f.idle, 0.5));
    std::printf("%-60s %.2f\n", "idle CPU of DOSBox alone, no mirror (% of a core)", quantile(f.bare, 0.5));
    return 0;
}
