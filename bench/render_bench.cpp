// Renders print jobs as `zrconfig --render` does and, beside it on the same bytes,
// as CUPS's own text filter does (`cupsfilter -i text/plain -m application/pdf`,
// from cups-filters), run after run in turn: the median wall time of each and their
// ratio, for a check register of 1,000 pages and 1,000 pages of text with many
// blanks. Then the print helper's peak resident memory on those and on two jobs
// made to overgrow one page: 16 MiB printed with no line spacing and 40 MB of
// carriage-return overprinting. The jobs are made in a directory of the run's own
// and removed with it.
//   zrrenderbench [PROGRAM [RUNS]]   (build/zrconfig, 5 runs; the helper beside it)
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Job {
    const char* name;
    std::string bytes;
    bool beside;  // also rendered by cupsfilter
};

struct Ran {
    bool ok = false;
    double seconds = 0;
};

// A fixed sequence of numbers, so that every run renders the same bytes.
struct Numbers {
    std::uint32_t state = 12345;
    std::uint32_t next(std::uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    }
};

std::string padded(std::string line, std::size_t width) {
    line.resize(width, ' ');
    return line;
}

// 1,000 pages of 55 lines of 80 columns: a heading, then one cheque a line.
std::string checkRegister() {
    Numbers numbers;
    std::string job;
    char line[128];
    for (int page = 1; page <= 1000; ++page) {
        std::snprintf(line, sizeof line, "CHECK REGISTER   ACME HARDWARE   PAGE %4d", page);
        job += padded(line, 80) + "\r\n";
        for (int row = 0; row < 54; ++row) {
            const unsigned cheque = static_cast<unsigned>(page * 54 + row);
            std::snprintf(line, sizeof line, "%06u  %02u/%02u/2026  PAYEE NUMBER %-16u %12u.%02u %12u.%02u", cheque,
                          numbers.next(12) + 1, numbers.next(28) + 1, numbers.next(997), numbers.next(10000),
                          numbers.next(100), numbers.next(100000), numbers.next(100));
            job += padded(line, 80) + "\r\n";
        }
        job += '\f';
    }
    return job;
}

// 1,000 pages of 55 lines of "H H H ... H", 79 columns.
std::string manyBlanks() {
    std::string line;
    for (int i = 0; i < 40; ++i) line += i ? " H" : "H";
    std::string job;
    for (int page = 0; page < 1000; ++page) {
        for (int row = 0; row < 55; ++row) job += line + "\r\n";
        job += '\f';
    }
    return job;
}

// ESC 3 0, then numbered lines of 80 columns: every line on the same one.
std::string noLineSpacing() {
    Numbers numbers;
    std::string job = std::string("\x1b" "3") + '\0';
    char line[128];
    for (unsigned number = 0; job.size() < (16u << 20); ++number) {
        std::snprintf(line, sizeof line, "%08u ", number);
        std::string text = line;
        while (text.size() < 80) text += static_cast<char>('A' + numbers.next(26));
        job += text + "\r\n";
    }
    job.resize(16u << 20);
    return job;
}

// One line printed over itself, carriage return after carriage return.
std::string overprinting() {
    const std::string line = "TOTAL DUE 1,441.89   PRINTED OVER AND OVER AGAIN IN ONE PLACE\r";
    std::string job;
    while (job.size() + line.size() <= 40000000) job += line;
    return job;
}

// Runs the program with its output into `out` and its messages to /dev/null;
// gives its status with its rusage.
int spawnAndWait(const std::vector<std::string>& arguments, const std::string& out, struct rusage& usage) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Ran run(const std::vector<std::string>& arguments, const std::string& out) {
    struct rusage usage {};
    const auto started = Clock::now();
    const int status = spawnAndWait(arguments, out, usage);
    return {.ok = status == 0, .seconds = std::chrono::duration<double>(Clock::now() - started).count()};
}

// The peak resident memory of a program in KiB, or -1 when it failed. A child's
// peak starts at its parent's (the kernel counts the memory the program was
// started from), and this benchmark holds the jobs' bytes: so a small process,
// this program again in its --peak form, starts it and measures it.
long peakOf(const std::vector<std::string>& arguments, const fs::path& dir) {
    std::vector<std::string> measured = {"/proc/self/exe", "--peak"};
    measured.insert(measured.end(), arguments.begin(), arguments.end());
    const std::string answer = (dir / "peak").string();
    if (!run(measured, answer).ok) return -1;
    long kib = -1;
    std::ifstream(answer) >> kib;
    return kib;
}

// The --peak form: runs the program and writes its peak resident memory.
int measurePeak(const std::vector<std::string>& arguments) {
    struct rusage usage {};
    if (spawnAndWait(arguments, "/dev/null", usage) != 0) return 1;
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string cupsfilterProgram() {
    for (const char* path : {"/usr/sbin/cupsfilter", "/usr/bin/cupsfilter"})
        if (::access(path, X_OK) == 0) return path;
    return {};
}

bool fail(const std::string& what) {
    std::fprintf(stderr, "zrrenderbench: %s failed\n", what.c_str());
    return false;
}

bool bench(const fs::path& dir, const std::string& zrconfig, int runs) {
    const std::string helper = (fs::path(zrconfig).parent_path() / "zrconfig-print").string();
    const std::string cupsfilter = cupsfilterProgram();
    if (cupsfilter.empty())
        std::printf("cupsfilter is not installed (Debian's cups-filters): the comparison is left out\n");
    const std::vector<Job> jobs = {{"check register, 1,000 pages", checkRegister(), true},
                                   {"text with many blanks, 1,000 pages", manyBlanks(), true},
                                   {"16 MiB printed with no line spacing", noLineSpacing(), false},
                                   {"40 MB of carriage-return overprinting", overprinting(), false}};
    std::printf("runs: %d (medians), Letter paper\n", runs);
    std::printf("%-40s %10s %12s %8s %16s\n", "job", "--render", "cupsfilter", "ratio", "helper's peak");
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        const std::string prn = (dir / ("job" + std::to_string(i) + ".prn")).string();
        const std::string pdf = (dir / ("job" + std::to_string(i) + ".pdf")).string();
        const std::string other = (dir / ("job" + std::to_string(i) + ".cups.pdf")).string();
        std::ofstream(prn, std::ios::binary) << job.bytes;
        std::vector<double> ours, theirs, peaks;
        for (int r = 0; r < runs; ++r) {
            const Ran rendered = run({zrconfig, "--render", prn, "-o", pdf}, "/dev/null");
            if (!rendered.ok) return fail("zrconfig --render " + prn);
            ours.push_back(rendered.seconds);
            if (job.beside && !cupsfilter.empty()) {
                const Ran filtered = run({cupsfilter, "-i", "text/plain", "-m", "application/pdf", prn}, other);
                if (!filtered.ok) return fail("cupsfilter on " + prn);
                theirs.push_back(filtered.seconds);
            }
            const long peak = peakOf({helper, "render", prn, pdf}, dir);
            if (peak < 0) return fail("zrconfig-print render " + prn);
            peaks.push_back(static_cast<double>(peak));
        }
        char theirsText[32] = "-", ratioText[32] = "-";
        if (!theirs.empty()) {
            std::snprintf(theirsText, sizeof theirsText, "%.3f s", median(theirs));
            std::snprintf(ratioText, sizeof ratioText, "%.2fx", median(ours) / median(theirs));
        }
        std::printf("%-40s %8.3f s %12s %8s %12.1f MiB\n", job.name, median(ours), theirsText, ratioText,
                    median(peaks) / 1024);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--peak") return measurePeak(std::vector<std::string>(argv + 2, argv + argc));
    const std::string zrconfig = fs::absolute(argc > 1 ? argv[1] : "build/zrconfig").string();
    const int runs = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);
    // The same paper as cupsfilter's (its PPD's Letter), and nothing sent anywhere.
    ::setenv("ZR_PAPER", "letter", 1);
    for (const char* name : {"ZR_PRINTER", "ZR_PRINT_RAW", "ZR_PRINTER_LANGUAGE", "ZR_PRINT_ACTUAL_SIZE"})
        ::unsetenv(name);
    std::string pattern = (fs::temp_directory_path() / "zrrenderbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("zrrenderbench: mkdtemp");
        return 1;
    }
    const bool done = bench(pattern, zrconfig, runs);
    fs::remove_all(pattern);
    return done ? 0 : 1;
}
