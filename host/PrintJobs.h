#pragma once
// Print jobs as the user finds them: one file of exactly the bytes a program sent
// its printer, in the print directory, named by when it began to print and
// numbered within the run: YYYY-MM-DD_HH-MM-SS_NNN.prn. The number has at least
// three digits, and every job of a run as many as its last one needs, so that the
// names sort in the order the jobs were printed. A job file is never overwritten:
// where a name is taken, the next number is used. The jobs hold what users print
// (their accounts, their cheques): the print directory is made for its owner
// alone (0700), and each job file too (0600).
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

inline constexpr const char* kPrintJobExtension = ".prn";

// A time of day on the calendar, as the local clock shows it.
struct WallTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

inline constexpr int kLeastJobDigits = 3;

// The digits of the job numbers of a run of `jobs` jobs: three, or as many as the
// last number needs.
inline int jobNumberDigits(std::size_t jobs) {
    int digits = kLeastJobDigits;
    for (std::size_t limit = 1000; jobs >= limit && digits < 18; limit *= 10) ++digits;
    return digits;
}

inline std::string printJobFileName(const WallTime& t, int number, int digits = kLeastJobDigits) {
    char name[96];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_%0*d%s", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, digits, number, kPrintJobExtension);
    return name;
}

// Whether `a` comes before `b` on the calendar.
inline bool earlier(const WallTime& a, const WallTime& b) {
    const auto key = [](const WallTime& t) {
        return ((((static_cast<long long>(t.year) * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 +
               t.second;
    };
    return key(a) < key(b);
}

// The settings that say where the print directory is, each as set (or not).
struct PrintDirectorySettings {
    std::optional<std::string> printDir{};     // ZR_PRINT_DIR
    std::optional<std::string> dataHome{};     // XDG_DATA_HOME
    std::optional<std::string> home{};         // HOME
};

// ZR_PRINT_DIR when set, else $XDG_DATA_HOME/zrconfig/print (an XDG_DATA_HOME that
// is empty or relative counts as unset), else ~/.local/share/zrconfig/print;
// nothing when not even HOME is set.
inline std::optional<std::string> printDirectory(const PrintDirectorySettings& settings) {
    if (settings.printDir && !settings.printDir->empty()) return *settings.printDir;
    if (settings.dataHome && !settings.dataHome->empty() && settings.dataHome->front() == '/')
        return *settings.dataHome + "/zrconfig/print";
    if (settings.home && !settings.home->empty()) return *settings.home + "/.local/share/zrconfig/print";
    return std::nullopt;
}

// A job stored, or why not.
struct StoredJob {
    bool stored = false;
    std::string path{};     // the job file
    std::string failure{};  // in one line, naming the directory or file
};

// A job to store: its bytes, when it began to print (nothing: now), and the
// digits of its number (those of the run's last job).
struct JobToStore {
    std::string_view bytes;
    std::optional<WallTime> began{};
    int digits = kLeastJobDigits;
};

class PrintJobStore {
public:
    virtual ~PrintJobStore() = default;
    // Stores one job's bytes as a new file; the print directory is made when it is
    // first needed.
    virtual StoredJob store(const JobToStore& job) = 0;
};

}  // namespace zr
